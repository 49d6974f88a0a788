// The dialog pictures: level cleared, ball lost, game won.
#pragma once

#include <cstdint>

// Shows dialogImages[n] until a click or a key, then puts the background back under it.
void showDialog(std::int16_t n);

// Waits for a button or a key, then for every button to be up.
void waitClickOrKey();
