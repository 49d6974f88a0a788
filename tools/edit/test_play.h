// A test play: the level being edited, as it stands, in the game itself on the SDL machine.
#pragma once

#include <string>

struct EditSession;
struct SDL_Window;

// Writes the level alone into a pack of its own and runs the game on it, the editor's window
// hidden until the game ends (Escape). False, with `problem` saying why, when it could not be
// played or the game ended with a failure.
bool playLevel(EditSession& session, SDL_Window* window, std::string& problem);
