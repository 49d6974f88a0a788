// A pack's DATA.BIN as the editor holds it: each level's background and bricks, read with the
// game's own reader, and the bytes each level was written with, so that a level left alone is
// written back exactly as it was.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/level_set.h"

using BrickMap = std::array<std::uint8_t, kBrickMapSize>;

struct PackLevel {
    std::string backgroundPath;  // a DOS path, as DATA.BIN names it: "data\LEVEL01.PCX"
    BrickMap bricks{};           // hit points, 0 for an empty cell

    bool operator==(const PackLevel&) const = default;
};

// What a level was when the file was read, and the bytes that said it: its path line, its map rows
// and the empty lines after them.
struct WrittenText {
    PackLevel level;
    std::string bytes;

    bool operator==(const WrittenText&) const = default;
};

struct EditedLevel {
    PackLevel level;
    std::optional<WrittenText> asRead;  // none for a level made in the editor

    bool operator==(const EditedLevel&) const = default;
};

struct LevelFile {
    std::vector<EditedLevel> levels;
    std::string lineEnd = "\r\n";  // the file's own: DOS text unless it was written otherwise
    std::string head;              // the count line and what stands before the first level
    std::string tail;              // whatever follows the last level's map
    int countRead = 0;             // the count the head announces

    bool operator==(const LevelFile&) const = default;
};

// Reads DATA.BIN of the game directory in use with the game's reader (loadLevelSet). Nullopt,
// with `problem` in the game's words, when the game would refuse it. Where the layout of the
// file is one the editor can follow, every level keeps its bytes.
std::optional<LevelFile> readLevelFile(std::string& problem);

// The file's bytes: each level as read where it is unchanged, else written anew (its path, then
// ten rows of twenty digits), in the file's own line ends; the count line says how many levels.
std::string levelFileText(const LevelFile& file);

// A level written anew: its path line, then ten rows of twenty digits.
std::string levelText(const PackLevel& level, const std::string& lineEnd);

// The line of the text (from 1) on which each level's path stands.
std::vector<int> pathLinesOf(const std::string& text);
