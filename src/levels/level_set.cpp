// The reader of DATA.BIN: the count line, then per level a background path and 200 map cells.
#include "levels/level_set.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "base/game_state.h"
#include "base/load_failure.h"
#include "gfx/pcx_header.h"
#include "platform/dos_file.h"
#include "platform/far_heap.h"

LevelSet levelSet;

namespace {

constexpr const char* kLevelFileName = "DATA.BIN";
constexpr std::size_t kCountLineBufferSize = 20;

int linesEnded = 0;  // line feeds read so far: where a problem is reported

int readChar(DosFile& stream)
{
    const int c = stream.getChar();
    if (c == '\n')
        ++linesEnded;
    return c;
}

bool refuse(const std::string& problem)
{
    noteLoadFailure(std::string(kLevelFileName) + " line " + std::to_string(linesEnded + 1), problem);
    return false;
}

// The count line as a decimal number: blanks, one sign, then digits up to anything else.
std::int32_t decimalValue(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    std::int32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min<std::int32_t>(value * 10 + (*text - '0'), 1000000);
    return negative ? -value : value;
}

std::string levelOf(int level) { return "level " + std::to_string(level + 1) + " of " + std::to_string(levelCount); }

bool refuseBackground(const char* path, const std::string& problem, int level)
{
    noteLoadFailure(path, problem + " (the background of level " + std::to_string(level + 1) + ", " + kLevelFileName +
                              " line " + std::to_string(linesEnded) + ")");
    return false;
}

}  // namespace

std::int16_t readLine(char* buffer, std::size_t size, DosFile& stream, bool& overlong)
{
    std::size_t length = 0;
    overlong = false;
    for (;;) {
        const int c = readChar(stream);
        if (c == '\n' || c == DosFile::kEndOfFile) {
            buffer[length] = '\0';
            return c == '\n' ? 1 : -1;
        }
        if (length + 1 < size)
            buffer[length++] = static_cast<char>(c);
        else
            overlong = true;
    }
}

int readAt(void* buffer, std::uint16_t size, std::int32_t offset, DosFile& stream)
{
    if (!stream.seekFromStart(offset))
        return 0;
    return stream.read({static_cast<std::uint8_t*>(buffer), size}) == size ? 1 : 0;
}

namespace {

// The count line: the number of levels, 1 to kMaxLevels, into levelCount. One empty line before it
// is passed over. Only its leading number counts, so a long line is read whole and cut.
bool readCountLine(DosFile& file)
{
    char countLine[kCountLineBufferSize];
    bool overlong = false;
    readLine(countLine, sizeof countLine, file, overlong);
    int countLineEnded = 0;
    if (countLine[0] == '\0') {
        countLineEnded = linesEnded;
        readLine(countLine, sizeof countLine, file, overlong);
    }
    const std::int32_t announced = decimalValue(countLine);
    if (announced <= 0 || announced > kMaxLevels) {
        linesEnded = countLineEnded;
        if (announced <= 0)
            return refuse("no levels");
        // decimalValue stops counting at a million: past that the number itself is of no help.
        return refuse(announced < 1000000 ? std::to_string(announced) + " levels, more than " + std::to_string(kMaxLevels)
                                          : "more than " + std::to_string(kMaxLevels) + " levels");
    }
    levelCount = static_cast<std::int16_t>(announced);
    return true;
}

// Level `level`'s brick map from the far heap, all cells 0, held by the level set from now on.
std::uint8_t* allocateMap(int level)
{
    auto* map = static_cast<std::uint8_t*>(farAlloc(kBrickMapSize));
    if (map == nullptr) {
        noteLoadFailure(kLevelFileName, "out of memory");
        return nullptr;
    }
    std::memset(map, 0, kBrickMapSize);
    levelSet.brickMap[static_cast<std::size_t>(level)] = map;
    return map;
}

// The path is the first line that is not empty; a file that ends first lacks a level.
bool readBackgroundPath(DosFile& file, char* path, int level)
{
    path[0] = '\0';
    while (path[0] == '\0') {
        const int pathLine = linesEnded;
        bool overlong = false;
        const std::int16_t ending = readLine(path, kPathBufferSize, file, overlong);
        if (overlong) {
            linesEnded = pathLine;
            return refuse("the background path of level " + std::to_string(level + 1) + " is longer than " +
                          std::to_string(kPathBufferSize - 1) + " characters");
        }
        if (path[0] == '\0' && ending == -1)
            return refuse(levelOf(level) + " is incomplete");
    }
    return true;
}

// The picture is only decoded when its level is set up; a header that the PCX reader refuses
// ends start-up here, as it does for a fixed picture, rather than leaving the previous level's
// picture on screen.
bool checkBackgroundHeader(const char* path, int level)
{
    DosFile background;
    if (!background.open(path, "rb"))
        return refuseBackground(path, background.openFailure(), level);
    std::array<std::uint8_t, kPcxHeaderSize> start{};
    const PcxHeader header = readPcxHeader(std::span(start).first(background.read(start)));
    background.close();
    if (!header.refusal.empty())
        return refuseBackground(path, header.refusal, level);
    return true;
}

// Line feeds and spaces stand anywhere; any other character is a cell, a digit its value. The
// loop tests the count only after a read, so it swallows one character after the 200th cell:
// normally the map's last line feed.
bool readMap(DosFile& file, std::uint8_t* map, int level)
{
    int j = 0;
    for (;;) {
        const int c = readChar(file);
        if (c == DosFile::kEndOfFile || j == kBrickMapSize)
            break;
        if (c == '\n' || c == ' ')
            continue;
        const std::uint8_t cell = (c >= '0' && c <= '9') ? static_cast<std::uint8_t>(c - '0') : 0;
        map[j++] = cell;
    }
    if (j < kBrickMapSize)
        return refuse(levelOf(level) + " is incomplete: its map has " + std::to_string(j) + " of " +
                      std::to_string(kBrickMapSize) + " cells");
    return true;
}

}  // namespace

bool loadLevelSet()
{
    linesEnded = 0;
    DosFile file;
    if (!file.open(kLevelFileName, "rt")) {
        noteLoadFailure(kLevelFileName, file.openFailure());
        return false;
    }
    if (!readCountLine(file))
        return false;
    for (int i = 0; i < levelCount; ++i) {
        std::uint8_t* map = allocateMap(i);
        if (map == nullptr)
            return false;
        char* path = levelSet.backgroundPath[static_cast<std::size_t>(i)].data();
        if (!readBackgroundPath(file, path, i) || !checkBackgroundHeader(path, i) || !readMap(file, map, i))
            return false;
    }
    return true;
}

void freeLevelSet()
{
    for (int i = 0; i < levelCount; ++i) {
        farFree(levelSet.brickMap[static_cast<std::size_t>(i)]);
        levelSet.brickMap[static_cast<std::size_t>(i)] = nullptr;
    }
}
