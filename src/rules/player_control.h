// The player's side of a pass of the main loop.
#pragma once

// One mouse reading and at most one key: speed, launch, paddle. False on Escape.
bool handleInput();
