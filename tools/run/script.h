// The script of a scripted run: set-up (clock, random values, no mouse) and timed input lines.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/clock.h"

enum class ScriptCommand { Mouse, Buttons, Key, Ext, State, Shot, Quit };

struct TimedLine {
    std::uint64_t tick = 0;  // ticks of the game's timer since it was installed
    ScriptCommand command = ScriptCommand::State;
    std::int64_t a = 0;      // mouse X, the button bits, a character code or a scan code
    std::int64_t b = 0;      // mouse Y
    std::string file;        // the PNG of a shot
    int lineNumber = 0;
};

struct Script {
    LocalDateTime clock{2000, 1, 1, 0, 0, 0};
    std::vector<std::int16_t> random;  // values the generator yields first, 0 to 32767
    bool noMouse = false;
    std::vector<TimedLine> lines;      // in script order, ticks never decreasing
};

struct ScriptError {
    int lineNumber = 0;
    std::string message;
};

// Reads a whole script. False, with the first malformed line's number and what is wrong with
// it, when a line is not one of the language's.
bool parseScript(std::istream& in, Script& script, ScriptError& error);
