// DATA.BIN as written: rows, maps, the count line, paths, and repeated levels.
#include "check/level_file_checks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "levels/level_set.h"

namespace {

// Two views of DATA.BIN are set against each other: the lines as the designer wrote them, and what
// the game's reader made of them, held in GameReading and the global levelSet. checkLevelFile goes
// from the count line through each written level's path and map to the levels the game read,
// looking for empty and repeated ones. It needs levelSet still filled from that reading, so it
// must run before forgetLevelSet. The count line's mistake is worked out separately, for when the
// game refuses that line.
std::string plural(int n, const char* one, const char* many)
{
    return n == 1 ? std::string("one ") + one : std::to_string(n) + " " + many;
}

// Also right for bytes that are negative as a char, which std::isdigit must not be given.
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// How the game's reading shifts a level when a row is not the width it should be.
std::string shiftOf(int cells, int expected)
{
    // Only for a width that is wrong, since an equal one would fall through to the text for extra
    // cells. With 20 expected, 19 cells move what follows one place left, and 22 move it 2 places
    // right.
    if (cells < expected) {
        const int missing = expected - cells;
        return "the game reads on into the next line for the missing " + std::string(missing == 1 ? "cell" : "cells") +
               ", so every cell after it moves " + plural(missing, "place", "places") + " left";
    }
    const int extra = cells - expected;
    return "the game carries " + plural(extra, "cell", "cells") + " over into the next row, so every cell after it moves " +
           plural(extra, "place", "places") + " right";
}

void checkRow(const WrittenRow& row, int expected, const std::string& fileName, Report& report)
{
    const int cells = cellsIn(row.text);
    int others = 0;
    std::size_t firstOther = std::string::npos;
    // A space is passed over here, but a tab counts as a wrong character.
    for (std::size_t i = 0; i < row.text.size(); ++i)
        if (row.text[i] != ' ' && !isDigit(row.text[i])) {
            ++others;
            if (firstOther == std::string::npos)
                firstOther = i;
        }
    // Speaks of digits only when the row holds nothing else, as otherwise the number includes
    // characters that are none. A row can get this error and the next one.
    if (cells != expected)
        report.error(fileName, row.line,
                     "map row has " + std::to_string(cells) + (others == 0 ? " digits, " : " cells, ") +
                         std::to_string(expected) + " expected: " + shiftOf(cells, expected));
    if (others > 0) {
        const std::string where = describeCharacter(row.text[firstOther]) + " in column " + std::to_string(firstOther + 1);
        report.error(fileName, row.line,
                     others == 1 ? "map row holds " + where + ", which the game reads as an empty cell: write a digit 0 to 9"
                                 : "map row holds " + std::to_string(others) + " characters that are not digits, the first " +
                                       where + "; the game reads each as an empty cell: write digits 0 to 9");
    }
}

void checkMap(const WrittenLevel& level, int number, const std::string& fileName, Report& report)
{
    // A whole map may stand on one line, as the game reads 200 cells across lines. Such a line is
    // held against 200, not 20, and the row count is skipped. A single row of 199 cells does not
    // qualify: it is reported as too wide for 20 and as one row where 10 are expected.
    const bool oneLine = level.rows.size() == 1 && cellsIn(level.rows[0].text) >= kRowsPerMap * kCellsPerRow;
    if (oneLine) {
        checkRow(level.rows[0], kRowsPerMap * kCellsPerRow, fileName, report);
        return;
    }
    for (const WrittenRow& row : level.rows)
        checkRow(row, kCellsPerRow, fileName, report);
    const int rows = static_cast<int>(level.rows.size());
    // Reported at the path's line, since there is no row to point to.
    if (rows == 0)
        report.error(fileName, level.pathLine, "level " + std::to_string(number) + " has no map rows under its background path");
    else if (rows != kRowsPerMap)
        report.error(fileName, level.pathLine,
                     "the map of level " + std::to_string(number) + " has " + plural(rows, "row", "rows") + ", " +
                         std::to_string(kRowsPerMap) + " expected");
}

void checkPath(const WrittenLevel& level, int index, const GameReading& game, const std::string& fileName, Report& report)
{
    const std::string& path = level.path;
    // Taking the first and last character requires a path that is not empty.
    const bool leading = isBlank(path.front());
    const bool trailing = isBlank(path.back());
    if (leading || trailing)
        report.error(fileName, level.pathLine,
                     "the background path \"" + path + "\" " +
                         (leading && trailing ? "begins and ends with blanks"
                          : leading           ? "begins with a blank"
                                              : "ends with a blank") +
                         ", which the game takes as part of the file's name");
    // The game stopped before this path, so there is nothing to compare it with.
    if (index >= game.pathsRead)
        return;
    const std::string read = levelSet.backgroundPath[static_cast<std::size_t>(index)].data();
    // Compared with its blanks left in, so a path already reported for blanks gets no second error
    // if the game read it just as written.
    if (read != path)
        report.error(fileName, level.pathLine,
                     "the game reads the background path of level " + std::to_string(index + 1) + " as \"" + read +
                         "\", not this line: the map before it is not " + std::to_string(kRowsPerMap) + " rows of " +
                         std::to_string(kCellsPerRow) + " cells");
}

void checkCount(const WrittenLevelFile& written, const GameReading& game, const std::string& fileName, Report& report)
{
    const int present = static_cast<int>(written.levels.size());
    // A count of zero or less is left to the report of the game's own refusal. With 3 announced
    // and 5 written, the message adds that only the first 3 are played; with 5 announced and 3
    // written, it ends after the numbers.
    if (game.announced <= 0 || present == game.announced)
        return;
    std::string message = "the count line says " + plural(game.announced, "level", "levels") + ", but " +
                          std::to_string(present) + (present == 1 ? " is" : " are") + " written";
    if (present > game.announced)
        message += game.announced == 1 ? ": the game plays only the first level"
                                       : ": the game plays only the first " + std::to_string(game.announced);
    report.error(fileName, written.countLine, message);
}

// The game plays a level without bricks, but nothing in it can be hit, so it is never cleared and
// the levels after it are never reached.
void checkEmptyLevels(const WrittenLevelFile& written, const GameReading& game, const std::string& fileName,
                      Report& report)
{
    // After a refusal levelsRead is one less than the maps allocated, so the last map, which may
    // be incomplete, is not judged: with 3 allocated, 2 are looked at.
    for (int i = 0; i < game.levelsRead; ++i) {
        const std::uint8_t* map = levelSet.brickMap[static_cast<std::size_t>(i)];
        if (std::any_of(map, map + kBrickMapSize, [](std::uint8_t cell) { return cell != 0; }))
            continue;
        const auto at = static_cast<std::size_t>(i);
        // Shifted reading can give the game more levels than are written; those have no path line,
        // so the count line stands in.
        const int line = at < written.levels.size() ? written.levels[at].pathLine : written.countLine;
        report.error(fileName, line,
                     "level " + std::to_string(i + 1) + " has no bricks: the game shows it, but it can never be " +
                         "cleared" + (i + 1 < game.levelsRead ? ", so the levels after it are never reached" : ""));
    }
}

void checkRepeats(const WrittenLevelFile& written, const GameReading& game, const std::string& fileName, Report& report)
{
    // Each level is compared with the earlier ones from the first on, and the search ends at the
    // first match. If levels 1, 2 and 4 are alike, 2 and 4 are each reported once, as repeating
    // level 1.
    for (int j = 1; j < game.levelsRead; ++j)
        for (int i = 0; i < j; ++i) {
            const auto a = static_cast<std::size_t>(i);
            const auto b = static_cast<std::size_t>(j);
            if (std::memcmp(levelSet.brickMap[a], levelSet.brickMap[b], kBrickMapSize) != 0)
                continue;
            const bool sameBackground =
                std::strcmp(levelSet.backgroundPath[a].data(), levelSet.backgroundPath[b].data()) == 0;
            const int line = b < written.levels.size() ? written.levels[b].pathLine : written.countLine;
            report.warning(fileName, line,
                           "level " + std::to_string(j + 1) + " repeats the bricks of level " + std::to_string(i + 1) +
                               " exactly" + (sameBackground ? ", on the same background" : ""));
            break;
        }
}

}  // namespace

// An empty message means that no cause shows in the text; the caller then reports the refusal in
// the game's words.
LineMistake countLineMistake(const std::vector<std::string>& lines, const WrittenLevelFile& written)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (!lines.empty() && lines[0].starts_with(kByteOrderMark))
        return {1, "the file starts with a UTF-8 byte-order mark, which the game reads as part of the count line: "
                   "save it without one"};
    // Zero stands for no count line, and the index below would then fall outside the lines.
    if (written.countLine == 0)
        return {};
    const std::string& count = lines[static_cast<std::size_t>(written.countLine - 1)];
    const std::size_t first = count.find_first_not_of(" \t");
    // Only a line that begins with a letter, such as "ten", is explained here; "0" or "-3" is left
    // to the game's wording.
    if (first == std::string::npos || !std::isalpha(static_cast<unsigned char>(count[first])))
        return {};
    return {written.countLine, "the count line \"" + count +
                                   "\" is not a number, and the game reads it as no levels: write the number of "
                                   "levels in digits, 1 to " + std::to_string(kMaxLevels)};
}

std::string describeCharacter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u))
        return std::string("the letter ") + c;
    switch (c) {
    case '\t': return "a tab";
    case '\r': return "a carriage return";
    case '.': return "a dot";
    case ',': return "a comma";
    default: break;
    }
    // Printable characters are shown in quotes, anything left over as hex: 0xE9 becomes "the byte
    // 0xE9".
    if (u > 32 && u < 127)
        return std::string("'") + c + "'";
    char text[24];
    std::snprintf(text, sizeof text, "the byte 0x%02X", u);
    return text;
}

void checkLevelFile(const WrittenLevelFile& written, const GameReading& game, const std::string& fileName,
                    Report& report)
{
    // The order matters for findings that share a line, as a level's path line often does:
    // Report::inOrder keeps them as they were reported here.
    checkCount(written, game, fileName, report);
    for (std::size_t i = 0; i < written.levels.size(); ++i) {
        checkPath(written.levels[i], static_cast<int>(i), game, fileName, report);
        checkMap(written.levels[i], static_cast<int>(i) + 1, fileName, report);
    }
    checkEmptyLevels(written, game, fileName, report);
    checkRepeats(written, game, fileName, report);
}
