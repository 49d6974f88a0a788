// DATA.BIN as its designer wrote it: the count line, then for each level its path line and the
// map rows under it, by line number. The game reads a map as 200 characters across lines; these
// are the lines, so that a mistake can be named on the line where it was made.
#pragma once

#include <string>
#include <vector>

#include "levels/level_set.h"
#include "world/playfield.h"

struct WrittenRow {
    int line = 0;
    std::string text;
};

struct WrittenLevel {
    int pathLine = 0;
    std::string path;
    std::vector<WrittenRow> rows;
};

struct WrittenLevelFile {
    int countLine = 0;  // 0 when the file has no line at all
    std::vector<WrittenLevel> levels;
};

inline constexpr int kCellsPerRow = kBrickColumns;
inline constexpr int kRowsPerMap = kBrickMapSize / kCellsPerRow;

// The lines of DATA.BIN by the game's text rules (CR LF reads as LF, 1Ah ends the file), at most
// the first few megabytes. False when it cannot be opened.
bool readLevelFileLines(std::vector<std::string>& lines);

// The levels as written. A path line is the first line that is not empty; its map rows are the
// lines after it up to one that names a file (a backslash, a slash, a colon or a dot before a
// letter), a map of one line of 200 cells being one row. Past ten rows only lines that look like
// map rows (mostly digits) are taken as more rows; anything else begins the next level.
WrittenLevelFile layoutOfLevelFile(const std::vector<std::string>& lines);

// The cells a line gives: every character but spaces, as the game reads a map.
int cellsIn(const std::string& text);
