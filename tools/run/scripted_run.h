// A scripted run: the game on the headless machine, fed by a script as virtual time passes.
#pragma once

#include <cstdio>
#include <string>

#include "script.h"

// Sets the machine up from the script's set-up lines, runs the game to its end and returns the
// game's exit status (0, or 1 after a start-up failure). State lines go to `out`. A shot that
// cannot be written is named on standard error and makes `shotFailed` true.
int runScript(const Script& script, std::FILE* out, bool& shotFailed);

// A replay that checks itself: each state line that carries the recorded state as its comment
// is compared with the replayed game's, and so is the content a recording names; the first
// difference is named on standard error (after `name`, the script's) and ends the run.
struct ScriptCheck {
    std::string name;
    bool failed = false;
};
int runScript(const Script& script, std::FILE* out, bool& shotFailed, ScriptCheck* check);
