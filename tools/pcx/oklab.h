// Colours in OKLab, a space in which equal distances look like equal differences: where the
// nearest palette entry of a colour is looked for.
#pragma once

#include <cstdint>

struct Lab {
    double l = 0;  // lightness, 0 black to 1 white
    double a = 0;  // green to red
    double b = 0;  // blue to yellow
};

// An 8-bit sRGB colour in OKLab.
Lab labOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

double squaredDistance(const Lab& x, const Lab& y);

// How far apart two colours look, in hundredths of OKLab's unit: about 1 is a difference the eye
// just sees side by side.
double colourDistance(const Lab& x, const Lab& y);
