// The LevelSet: each level's background picture and brick map, read from DATA.BIN at start-up.
#pragma once

#include <array>
#include <cstdint>

class DosFile;

inline constexpr int kMaxLevels = 25;
inline constexpr int kPathBufferSize = 260;
inline constexpr int kBrickMapSize = 200;

struct LevelSet {
    std::array<std::array<char, kPathBufferSize>, kMaxLevels> backgroundPath;
    std::array<std::uint8_t*, kMaxLevels> brickMap;  // 200-byte blocks of the far heap
};

extern LevelSet levelSet;

// Reads DATA.BIN and opens each background once as a test, reading its PCX header. False, with
// the reason noted, when the file or a background cannot be opened, a background's header is one
// that the PCX reader refuses, or the file is not a complete level set.
bool loadLevelSet();

// Gives back the brick maps of the levels read.
void freeLevelSet();

// Reads one line into `buffer` (at most size - 1 characters kept, always terminated). Returns 1
// when a line feed ended it and -1 when the file ended first; `overlong` is set when characters
// had to be left out.
std::int16_t readLine(char* buffer, std::size_t size, DosFile& stream, bool& overlong);

// Sets the position to `offset` bytes from the start and reads one block of `size` bytes: 1 when
// all of it was read, 0 when it was not or the position could not be set.
int readAt(void* buffer, std::uint16_t size, std::int32_t offset, DosFile& stream);
