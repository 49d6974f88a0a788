// Reading DATA.BIN with the game's reader, and writing it back with every untouched level's
// bytes kept.
#include "edit/pack_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/game_state.h"
#include "base/load_failure.h"
#include "check/game_directory_check.h"
#include "check/written_levels.h"
#include "platform/dos_file.h"
#include "platform/headless/headless_machine.h"

namespace {

constexpr std::size_t kMostBytes = 4u << 20;  // far more than 25 levels can take
constexpr char kEndOfText = 0x1A;

bool readRawBytes(std::string& bytes, std::string& problem)
{
    DosFile file;
    if (!file.open("DATA.BIN", "rb")) {
        problem = "DATA.BIN: " + file.openFailure();
        return false;
    }
    bytes.resize(kMostBytes);
    const std::size_t read = file.read({reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()});
    bytes.resize(read);
    if (read == kMostBytes) {
        problem = "DATA.BIN: larger than any level file the game reads";
        return false;
    }
    return true;
}

// The game's level set copied out, then given back.
std::vector<PackLevel> takeLevelSet()
{
    std::vector<PackLevel> levels;
    for (int i = 0; i < levelCount && i < kMaxLevels; ++i) {
        PackLevel level;
        level.backgroundPath = levelSet.backgroundPath[static_cast<std::size_t>(i)].data();
        if (const std::uint8_t* map = levelSet.brickMap[static_cast<std::size_t>(i)])
            std::copy_n(map, kBrickMapSize, level.bricks.begin());
        levels.push_back(level);
    }
    forgetLevelSet();
    return levels;
}

struct RawLine {
    std::size_t start = 0;
    std::size_t end = 0;  // past its line feed
};

// Lines as the game's text reading sees them (CR LF as LF, nothing after 1Ah), with where each
// stands in the bytes.
void splitLines(const std::string& bytes, std::vector<std::string>& texts, std::vector<RawLine>& raw)
{
    const std::size_t stop = std::min(bytes.find(kEndOfText), bytes.size());
    for (std::size_t at = 0; at < stop;) {
        const std::size_t feed = bytes.find('\n', at);
        std::string text;
        std::size_t end = stop;
        if (feed == std::string::npos || feed >= stop) {
            text = bytes.substr(at, stop - at);
        } else {
            text = bytes.substr(at, feed - at);
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            end = feed + 1;
        }
        texts.push_back(std::move(text));
        raw.push_back({at, end});
        at = end;
    }
}

// The cells a written level's rows give, as the game reads them.
bool rowsGive(const WrittenLevel& written, const BrickMap& bricks)
{
    std::string cells;
    for (const WrittenRow& row : written.rows)
        for (char c : row.text)
            if (c != ' ')
                cells += c;
    if (cells.size() != bricks.size())
        return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int value = std::isdigit(static_cast<unsigned char>(cells[i])) ? cells[i] - '0' : 0;
        if (value != bricks[i])
            return false;
    }
    return true;
}

// Each level's bytes where the file's layout says the same as the game's reading; else none.
void keepWrittenBytes(const std::string& bytes, LevelFile& file)
{
    std::vector<std::string> texts;
    std::vector<RawLine> raw;
    splitLines(bytes, texts, raw);
    const WrittenLevelFile written = layoutOfLevelFile(texts);
    // What the layout takes for more levels after the last one the game reads is the tail.
    if (written.levels.size() < file.levels.size() || file.levels.empty())
        return;
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        const WrittenLevel& level = written.levels[i];
        if (level.path != file.levels[i].level.backgroundPath || level.rows.empty() ||
            !rowsGive(level, file.levels[i].level.bricks))
            return;
    }
    auto lineStart = [&](int line) { return raw[static_cast<std::size_t>(line - 1)].start; };
    file.head = bytes.substr(0, lineStart(written.levels[0].pathLine));
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        const std::size_t from = lineStart(written.levels[i].pathLine);
        const std::size_t to = i + 1 < file.levels.size()
                                   ? lineStart(written.levels[i + 1].pathLine)
                                   : raw[static_cast<std::size_t>(written.levels[i].rows.back().line - 1)].end;
        file.levels[i].asRead = WrittenText{file.levels[i].level, bytes.substr(from, to - from)};
        if (i + 1 == file.levels.size())
            file.tail = bytes.substr(to);
    }
}

// The count line's number replaced by `count`, the rest of the head as it was.
std::string headFor(const LevelFile& file, std::size_t count)
{
    const std::string number = std::to_string(count);
    if (file.head.empty())
        return number + file.lineEnd + file.lineEnd;
    if (static_cast<int>(count) == file.countRead)
        return file.head;
    std::string head = file.head;
    std::size_t line = 0;
    if (head[0] == '\n' || head.compare(0, 2, "\r\n") == 0)  // an empty first line: the count is on the second
        line = head.find('\n') + 1;
    std::size_t at = line;
    while (at < head.size() && (head[at] == ' ' || head[at] == '\t'))
        ++at;
    std::size_t end = at;
    if (end < head.size() && (head[end] == '+' || head[end] == '-'))
        ++end;
    while (end < head.size() && std::isdigit(static_cast<unsigned char>(head[end])))
        ++end;
    return head.replace(at, end - at, number);
}

}  // namespace

std::string levelText(const PackLevel& level, const std::string& lineEnd)
{
    std::string text = level.backgroundPath + lineEnd;
    for (std::size_t row = 0; row < kBrickMapSize / kCellsPerRow; ++row) {
        for (std::size_t column = 0; column < static_cast<std::size_t>(kCellsPerRow); ++column)
            text += static_cast<char>('0' + level.bricks[row * kCellsPerRow + column]);
        text += lineEnd;
    }
    return text;
}

std::optional<LevelFile> readLevelFile(std::string& problem)
{
    headless::reset();
    std::string bytes;
    if (!readRawBytes(bytes, problem))
        return std::nullopt;
    const bool accepted = loadLevelSet();
    std::vector<PackLevel> levels = takeLevelSet();
    if (!accepted) {
        problem = lastLoadFailure();
        return std::nullopt;
    }
    LevelFile file;
    const std::size_t feed = bytes.find('\n');
    file.lineEnd = feed != std::string::npos && (feed == 0 || bytes[feed - 1] != '\r') ? "\n" : "\r\n";
    file.countRead = static_cast<int>(levels.size());
    for (const PackLevel& level : levels)
        file.levels.push_back({level, std::nullopt});
    keepWrittenBytes(bytes, file);
    if (file.head.empty())  // a layout the editor cannot follow: the whole file is written anew
        file.countRead = -1;
    return file;
}

std::string levelFileText(const LevelFile& file)
{
    std::string text = headFor(file, file.levels.size());
    for (std::size_t i = 0; i < file.levels.size(); ++i) {
        const EditedLevel& edited = file.levels[i];
        if (!text.empty() && text.back() != '\n')
            text += file.lineEnd;
        text += edited.asRead && edited.asRead->level == edited.level ? edited.asRead->bytes
                                                                      : levelText(edited.level, file.lineEnd);
    }
    return text + file.tail;
}

std::vector<int> pathLinesOf(const std::string& text)
{
    std::vector<std::string> texts;
    std::vector<RawLine> raw;
    splitLines(text, texts, raw);
    std::vector<int> lines;
    for (const WrittenLevel& level : layoutOfLevelFile(texts).levels)
        lines.push_back(level.pathLine);
    return lines;
}
