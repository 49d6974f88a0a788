// The page around the web machine: its settings, the events it listens to, what it tells the
// player under the canvas, pausing while it is in the background, and the end of the game.
#pragma once

#include <string_view>

namespace webpage {

// Before the game starts: the settings from the page's address, the events, the screen's place.
void startPage();

// The machine published a new frame: the canvas shows it at the next animation frame.
void frameChanged();

// Just before the game starts: a replay of the recording the page was given, or this game
// recorded. False, with the line that says why shown, when the recording cannot be played.
bool startGame();

// A line the game wrote to standard error (its start-up failed): the page shows it.
void showErrorLine(std::string_view line);

// The game's entry point returned with this status: the page offers its recording, and to play again.
void gameEnded(int status);

}  // namespace webpage
