// A scripted run: the game on the headless machine, fed by a script as virtual time passes.
#pragma once

#include <cstdio>
#include <string>

#include "script.h"

// How a scripted run went besides the game's exit status.
struct ScriptedRunEnd {
    bool shotFailed = false;  // a shot could not be written (and was named on standard error)
    int outputError = 0;      // the errno value of a state line that could not be written, or 0
};

// Sets the machine up from the script's set-up lines, runs the game to its end and returns the
// game's exit status (0, or 1 after a start-up failure). State lines go to `out`, shots below the
// folder `shots` (empty: the current directory). A state line that cannot be written ends the run
// there, as if the window were closed; a reader that has gone away (a closed pipe) ends nothing.
// With `showProgress`, a run longer than two seconds keeps one line of how far it is on standard
// error, taken away at its end.
int runScript(const Script& script, const std::string& shots, std::FILE* out, ScriptedRunEnd& end,
              bool showProgress = false);

// A replay that checks itself: each state line that carries the recorded state as its comment
// is compared with the replayed game's, and so is the content a recording names; the first
// difference is named on standard error (after `name`, the script's) and ends the run.
struct ScriptCheck {
    std::string name;
    bool failed = false;
};
int runScript(const Script& script, const std::string& shots, std::FILE* out, ScriptedRunEnd& end,
              bool showProgress, ScriptCheck& check);
