// The script of a scripted run: set-up (clock, random values, no mouse, a practice level) and
// timed input lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>
#include <vector>

#include "platform/clock.h"

enum class ScriptCommand : std::uint8_t { Mouse, Buttons, Key, Ext, State, Shot, Quit, Clock };

// One timed line, held in 16 bytes: a script of ten million lines is 160 MB, not gigabytes.
struct TimedLine {
    std::uint64_t tick = 0;  // ticks of the game's timer since it was installed, at most kLastTick
    std::int32_t a = 0;      // mouse X, the button bits, a character code, a scan code, the
                             // shot's place in Script::shots, the clock's in Script::clocks, or
                             // for a state line 1 + its place in Script::expectedStates (0: none)
    std::int16_t b = 0;      // mouse Y
    ScriptCommand command = ScriptCommand::State;
};
static_assert(sizeof(TimedLine) <= 16);

// No run reaches further: 2^32 ticks are 248 days of the game's timer, some ten minutes of a run.
inline constexpr std::uint64_t kLastTick = std::uint64_t{1} << 32;

// Mouse positions are kept within this, far beyond the driver's range, which clamps them as it
// would clamp any position past its edges.
inline constexpr std::int32_t kFarthestMouse = 1 << 20;

struct ScriptShot {
    std::string file;  // the PNG to write
    std::int64_t lineNumber = 0;
};

struct ScriptState {
    std::string text;  // the state that the comment after a state line says the game had
    std::int64_t lineNumber = 0;
};

struct Script {
    LocalDateTime clock{2000, 1, 1, 0, 0, 0};
    bool hasContentHash = false;       // a recording's first line names the content it was made on
    std::uint64_t contentHash = 0;
    std::vector<std::int16_t> random;  // values the generator yields first, 0 to 32767
    bool noMouse = false;
    std::int16_t level = 1;            // practice: the level the first game starts at, from 1
    std::vector<TimedLine> lines;      // in script order, ticks never decreasing
    std::vector<ScriptShot> shots;     // in script order
    std::vector<LocalDateTime> clocks;  // of the timed clock lines, in script order
    std::vector<ScriptState> expectedStates;  // in script order
};

struct ScriptError {
    std::int64_t lineNumber = 0;  // 0: the file as a whole
    std::string message;
};

// No line of a script is longer: a stream without line feeds is refused, not held.
inline constexpr std::size_t kLongestScriptLine = 4096;

// No script on standard input is larger: an endless stream is refused, not held (256 MiB, some
// fifteen million lines).
inline constexpr std::uint64_t kLargestStandardInput = std::uint64_t{256} << 20;

// Reads a whole script. False, with the first malformed line's number and what is wrong with
// it, when a line is not one of the language's or is longer than kLongestScriptLine.
bool parseScript(std::istream& in, Script& script, ScriptError& error);

// The same from an open stream, refused past `largest` bytes (line number 0) or when it cannot
// be read.
bool parseScriptStream(std::FILE* file, Script& script, ScriptError& error, std::uint64_t largest);

// The script on standard input, which must be open and no folder, of at most
// kLargestStandardInput bytes.
bool parseStandardInput(Script& script, ScriptError& error);

// The same from the file at `path`, which must be a regular file: a folder, a FIFO or a device
// is refused (with line number 0), and so is a file that cannot be opened.
bool parseScriptFile(const std::string& path, Script& script, ScriptError& error);
