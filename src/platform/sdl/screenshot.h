// F12's pictures: the screen at 320 x 200, and at 4:3 as 1600 x 1200, named by date and time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/sdl/frame_exchange.h"

namespace sdlhost {

inline constexpr int kLargeShotScaleX = 5;  // 320 x 5 = 1600
inline constexpr int kLargeShotScaleY = 6;  // 200 x 6 = 1200: each pixel 1.2 times as tall as wide

// The screen as 8-bit RGB, row after row; each 6-bit register value v shows as (v x 255 + 31) / 63.
std::vector<std::uint8_t> screenRgb(const sdlmachine::FrameSnapshot& frame);

// Each pixel repeated kx times across and ky times down.
std::vector<std::uint8_t> enlargeRgb(const std::vector<std::uint8_t>& rgb, int width, int height, int kx, int ky);

// "brickfall-2024-05-01-12-30-45": the name's start, by date and time.
std::string screenshotStem(const LocalDateTime& when);

// Writes the two pictures on a thread of its own, so that the window keeps being drawn, and
// names them on standard output.
class ScreenshotWriter {
public:
    ~ScreenshotWriter() { finish(); }
    // `done` runs on the writing thread once both are written (true) or one of them failed.
    void save(const sdlmachine::FrameSnapshot& frame, const std::string& folder, std::function<void(bool)> done);
    void finish();

private:
    std::thread worker_;
};

}  // namespace sdlhost
