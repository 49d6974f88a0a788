// The one format of the content's text sources: header lines of words, grid rows beneath them.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// A mistake in a source file, named by file and line: the generator prints it and stops.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A header line ("ramp grey 16 ...", "glyph A", "level dawn") and the rows that follow it. A line
// with a space in it is a header; a line without one is a row of the entry above; blank lines
// and lines starting with # are comments.
struct AssetEntry {
    std::string keyword;
    std::vector<std::string> words;  // the header's words after the keyword
    std::string text;                // the header after the keyword, spaces kept ("LEVEL CLEARED")
    std::vector<std::string> rows;
    std::string where;               // "assets/font.txt:12", for messages
};

struct AssetFile {
    std::string path;
    std::vector<AssetEntry> entries;
};

// Reads one source file; throws AssetError when it cannot be read or a row has no header above.
AssetFile readAssetFile(const std::string& path);

// Throws AssetError naming the entry's place.
[[noreturn]] void assetFail(const AssetEntry& entry, const std::string& problem);

// A header word as a number; throws when it is not one.
int assetNumber(const AssetEntry& entry, const std::string& word);
