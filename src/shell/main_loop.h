// The game's entry point and its paced main loop.
#pragma once

// Start-up, the main loop until Escape, and shutdown. Returns the process's exit status: 0, or 1
// after a start-up failure, whose reason went to standard error as one line.
int brickfallMain();

// Each pass waits speedSetting + 1 ticks, moves a launched ball once and reads the player.
void mainLoop();
