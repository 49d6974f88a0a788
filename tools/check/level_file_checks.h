// The checks of DATA.BIN as written, set beside what the game's own reader made of it.
#pragma once

#include <string>
#include <vector>

#include "check/diagnostics.h"
#include "check/written_levels.h"

// What the game's reader (loadLevelSet) made of the file.
struct GameReading {
    int announced = 0;   // levelCount: the count line's number, 0 when the reader refused it
    int pathsRead = 0;   // levels whose background path the reader reached
    int levelsRead = 0;  // levels it read whole, map included
};

// Map rows that are not 20 digits, maps that are not 10 rows, a count line that disagrees with
// the levels written, paths with blanks at either end or read other than written, levels without
// bricks, and levels that repeat another. `fileName` is the level file's name in the report.
void checkLevelFile(const WrittenLevelFile& written, const GameReading& game, const std::string& fileName,
                    Report& report);

// What makes the game find no levels on a count line that a designer meant as a count: a UTF-8
// byte-order mark before it (as some editors save), or the number in words. No message when neither.
struct LineMistake {
    int line = 0;
    std::string message;
};
LineMistake countLineMistake(const std::vector<std::string>& lines, const WrittenLevelFile& written);

// "the letter O", "a tab", "'#'", "the byte 0x07": a character as a designer would look for it.
std::string describeCharacter(char c);
