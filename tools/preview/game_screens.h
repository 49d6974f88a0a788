// The game's screens drawn by the game's own code on the headless machine: each level's opening
// screen, the dialogs, a full status bar; and how well each level's bricks stand out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 320 x 200 pixels of 8-bit RGB, as the screen shows them.
using Screen = std::vector<std::uint8_t>;

// Start-up as the game runs it, up to the level set, in the current directory. False, with the
// game's reason noted (lastLoadFailure), when the game would not start.
bool startGameUpToTheLevels();

// Frees what startGameUpToTheLevels loaded.
void stopGame();

int levelsToShow();
std::string backgroundPathOf(int level);  // from 0

// Level `level` (from 0) as a game opens it: background, status bar, bricks, the served ball
// on the paddle, six spare balls.
Screen openingScreen(int level);

// Dialog n over the opening screen of the first level. `wipesMore` is set when taking it away
// (which copies the background alone) would wipe more than the dialog brought.
Screen dialogScreen(int n, bool& wipesMore);

// The first level with every indicator slot filled: six spare balls, the fastest speed.
Screen fullIndicatorsScreen();

// After openingScreen: the weakest brick of the level, the mean brightness difference pixel by
// pixel between a visible brick and the background under it (6-bit units; 10 or more reads
// well); -1 when no brick can be seen.
double weakestBrickContrast();
