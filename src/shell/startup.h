// The loading steps of start-up, also used by tools that draw the game's screens.
#pragma once

#include <array>
#include <cstddef>

class Image;

inline constexpr std::size_t kFixedPictureCount = 10;

struct FixedPicture {
    Image* image;
    const char* fileName;  // its DOS path: "data\STATUS.PCX", ...
};

// The ten fixed pictures in the order start-up loads them, the status bar first.
const std::array<FixedPicture, kFixedPictureCount>& fixedPictures();

// Loads the ten fixed pictures in their order and the palette of data\STATUS.PCX; stops at the
// first that fails, with the reason noted.
bool loadFixedPictures();

// Frees every picture, the load order reversed with the background first.
void releasePictures();
