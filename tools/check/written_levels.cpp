// Finding the levels' lines in DATA.BIN as a designer writes them.
#include "check/written_levels.h"

#include <algorithm>
#include <cctype>

#include "platform/dos_file.h"

namespace {

// Splits DATA.BIN into lines and groups them into a count line and levels, each a path line with
// the map rows under it. layoutOfLevelFile walks the lines once from the top, and the small tests
// on a line's text decide where one level stops. The line numbers it records are the index plus 1,
// and skipped empty lines still count towards them.
constexpr std::size_t kMostCharactersRead = 4 << 20;

bool namesAFile(const std::string& text)
{
    if (text.find_first_of("\\/:") != std::string::npos)
        return true;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '.' && std::isalpha(static_cast<unsigned char>(text[i + 1])))
            return true;
    return false;
}

// At least three quarters of the cells must be digits: of 20 cells, 15 digits pass (60 against 60)
// and 14 do not (56).
bool looksLikeMapRow(const std::string& text)
{
    const int cells = cellsIn(text);
    const auto digits = std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return cells > 0 && digits * 4 >= cells * 3 && !namesAFile(text);
}

}  // namespace

int cellsIn(const std::string& text) { return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return c != ' '; })); }

bool readLevelFileLines(std::vector<std::string>& lines)
{
    DosFile file;
    if (!file.open("DATA.BIN", "rt"))
        return false;
    lines.assign(1, std::string());
    std::size_t read = 0;
    for (int c = file.getChar(); c != DosFile::kEndOfFile && read < kMostCharactersRead; c = file.getChar(), ++read) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<char>(c);
    }
    // A final line feed ends the last line rather than beginning an empty one.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return true;
}

WrittenLevelFile layoutOfLevelFile(const std::vector<std::string>& lines)
{
    WrittenLevelFile file;
    std::size_t at = 0;
    if (lines.empty())
        return file;
    // An empty first line is skipped once, as the game does.
    if (lines[0].empty() && lines.size() > 1)
        at = 1;
    file.countLine = static_cast<int>(at) + 1;
    ++at;

    while (at < lines.size()) {
        if (lines[at].empty()) {
            ++at;
            continue;
        }
        WrittenLevel level{static_cast<int>(at) + 1, lines[at], {}};
        for (++at; at < lines.size(); ++at) {
            const std::string& text = lines[at];
            if (text.empty())
                continue;
            // Judged on the rows gathered so far, so a map written on one line ends its level at
            // the next line that is not empty, whatever that holds.
            const bool whole = level.rows.size() == 1 && cellsIn(level.rows[0].text) >= kRowsPerMap * kCellsPerRow;
            const bool complete = static_cast<int>(level.rows.size()) >= kRowsPerMap || whole;
            // A line that names a file ends the level even after too few rows. `at` stays on it,
            // so the outer loop takes the same line as the next path.
            if (namesAFile(text) || (complete && !looksLikeMapRow(text)) || whole)
                break;
            level.rows.push_back({static_cast<int>(at) + 1, text});
        }
        file.levels.push_back(std::move(level));
    }
    return file;
}
