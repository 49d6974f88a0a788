// Practice runs, which the DOS game did not have: the game tells the machine whether the game
// being played started past the first level, so that a window can say so in its title.
#pragma once

// Called as each new game starts. A machine without a title to show it in ignores it.
void machineShowPracticeGame(bool practice);
