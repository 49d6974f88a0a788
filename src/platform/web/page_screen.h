// The screen on the page: where the canvas goes in the screen area (4:3, letterboxed, sharp
// pixels, as the settings say), and the newest frame as the canvas takes it.
#pragma once

#include <cstdint>

#include "platform/host/settings.h"

namespace webpage {

// Places the canvas for the screen area's size now; again after each resize.
void layOutScreen(const host::Settings& settings);

// The newest published frame as 320 x 200 RGBA, each 6-bit intensity v shown as (v x 255 + 31) / 63.
const std::uint8_t* frameRgba();

}  // namespace webpage
