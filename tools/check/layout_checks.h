// The checks of the fixed pictures' sizes against the places the game gives them: the brick grid,
// the status bar's indicators, the served ball and paddle, the dialogs.
#pragma once

#include <functional>
#include <string>

#include "check/diagnostics.h"

class Image;

// Looks at the game's fixed pictures as start-up loaded them; a picture that did not load is
// left out. `nameOf` gives the report's name of a fixed picture.
void checkPlayfieldLayout(const std::function<std::string(const Image&)>& nameOf, Report& report);
