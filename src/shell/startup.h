// The loading steps of start-up, also used by tools that draw the game's screens.
#pragma once

// Loads the ten fixed pictures in their order and the palette of data\STATUS.PCX; stops at the
// first that fails, with the reason noted.
bool loadFixedPictures();

// Frees every picture, the load order reversed with the background first.
void releasePictures();
