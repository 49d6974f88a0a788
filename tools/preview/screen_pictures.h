// Screens as pictures: at 4:3, the way a VGA monitor showed 320 x 200, and side by side on a
// contact sheet.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/video.h"

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // three bytes a pixel, row after row
};

RgbPicture screenPicture(const std::vector<std::uint8_t>& screenRgb);

// Each pixel repeated kx times across and ky times down: 5 x 6 turns 320 x 200 into 1600 x 1200,
// the 4:3 of the screen with every pixel sharp, as F12 in the game takes it.
RgbPicture enlarged(const RgbPicture& picture, int kx, int ky);

// 320 x 240: each of the 240 rows the mean of the screen rows it covers (6 rows for every 5).
RgbPicture fourByThree(const RgbPicture& screen);

// The pictures, all of one size, in rows of `columns` from the top left, `gap` pixels apart and
// around, on a dark grey.
RgbPicture contactSheet(const std::vector<RgbPicture>& pictures, int columns, int gap);
