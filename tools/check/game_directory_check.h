// brickfall-check's work: a game directory read the way the game reads it at start-up, with the
// game's own readers, and every problem found, the designer's checks beside them.
#pragma once

#include <string>

#include "check/diagnostics.h"

struct CheckResult {
    Report report;
    int levels = 0;  // the levels the game would play, 0 when it would not start
};

// Checks the game directory in use (useGameDirectory), as the game would read it. Leaves the
// game's globals as they were found: pictures freed, no level set.
CheckResult checkGameDirectory();

// Gives back and empties the game's level set, however far loadLevelSet got.
void forgetLevelSet();

// Every check, one a line, for --help.
std::string checkList();
