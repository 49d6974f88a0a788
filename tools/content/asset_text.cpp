// Reading the content's text sources into entries of header words and grid rows.
#include "content/asset_text.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

// Turns a text source into a list of entries, one for each header line, with the rows beneath it
// attached to the latest entry. Each entry carries its file name and line number, which assetFail
// puts before the problem, so that a bad word found long after reading can still be traced to its
// line.
AssetFile readAssetFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw AssetError(path + ": cannot open");
    AssetFile file{path, {}};
    const std::string shown = std::filesystem::path(path).filename().string();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Trimmed before the search for a space, so that a row with a stray blank at its end is
        // not taken for a header.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        const std::string where = shown + ":" + std::to_string(number);
        const std::size_t space = line.find(' ');
        if (space == std::string::npos) {
            if (file.entries.empty())
                throw AssetError(where + ": a row with no header line above it");
            file.entries.back().rows.push_back(line);
            continue;
        }
        AssetEntry entry;
        entry.keyword = line.substr(0, space);
        // Something other than a space always follows here, because the line's end has been
        // trimmed.
        entry.text = line.substr(line.find_first_not_of(' ', space));
        std::istringstream words(entry.text);
        for (std::string word; words >> word;)
            entry.words.push_back(word);
        entry.where = where;
        file.entries.push_back(std::move(entry));
    }
    return file;
}

void assetFail(const AssetEntry& entry, const std::string& problem) { throw AssetError(entry.where + ": " + problem); }

int assetNumber(const AssetEntry& entry, const std::string& word)
{
    int value = 0;
    // Parsing stops at the first character that does not fit, so "16x" yields 16 but is refused
    // because `end` falls short of the word's end.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size())
        assetFail(entry, "\"" + word + "\" is not a number");
    return value;
}
