// Serving a ball, the status bar's two indicators and the dialog pictures.
#pragma once

#include <cstdint>

// Takes a life (starting a new game when none is left) and puts the ball on the centred paddle.
void serveBall();

// One ball icon per spare ball, the free slots of the seven wiped.
void drawLives();

// 5 - speedSetting boxes, the free slots of the five wiped.
void drawSpeedGauge();

// Shows dialogImages[n] until a click or a key, then puts the background back under it.
void showDialog(std::int16_t n);

// Waits for a button or a key, then for every button to be up.
void waitClickOrKey();
