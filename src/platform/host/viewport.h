// Where the 320 x 200 screen goes in the window: aspect, letterbox, integer and sharp scaling.
#pragma once

namespace host {

enum class Aspect { FourThree, Square, Stretch };
enum class Scaling { Sharp, Nearest, Linear };

struct PixelSize {
    int w = 0;
    int h = 0;
    bool operator==(const PixelSize&) const = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PixelRect&) const = default;
};

// The screen's place in an output of `output` pixels, centred, with black bars around it. 4:3
// shows each pixel 1.2 times as tall as wide, as a VGA monitor did; square shows 16:10; stretch
// fills the output. With integerOnly each axis is a whole multiple of the screen (for 4:3 the
// pair of multiples nearest to 5:6), unless the output is smaller than the screen.
PixelRect viewportRect(PixelSize output, Aspect aspect, bool integerOnly);

// Sharp scaling's first step: the screen multiplied by whole numbers, nearest-neighbour, at most
// the size of `shown` on each axis (at least 1); the second step smooths that to `shown`.
PixelSize sharpPrescaleSize(PixelSize shown);

// The first window: the largest whole multiple of the aspect's base size (320 x 240 for 4:3 and
// stretch, 320 x 200 for square) that leaves a twentieth of the usable desktop free each way.
PixelSize initialWindowSize(PixelSize usableDesktop, Aspect aspect);

}  // namespace host
