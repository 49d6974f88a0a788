// What the host asks of the machine as a whole: to quit, and to freeze while the window is away;
// and what the game tells it: whether the game being played is a practice one.
#pragma once

namespace sdlmachine {

// From now on the console reads Escape and no mouse button is held, so the game ends the way a
// player ends it. Ticks flow again even if the machine was frozen, so that the main loop can
// reach its reading of the keyboard. Any thread.
void requestQuit();
bool quitRequested();

// Frozen: no tick is delivered, and the keyboard buffer and the buttons are cleared. Any thread.
void setMachineFrozen(bool frozen);
bool machineFrozen();

// As the game last said with machineShowPracticeGame. Any thread.
bool practiceGameShown();

}  // namespace sdlmachine
