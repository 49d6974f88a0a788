// sRGB to OKLab (Björn Ottosson's matrices).
#include "pcx/oklab.h"

#include <cmath>

namespace {

// Undoes sRGB's curve, as the matrices below work on linear light. The curve is straight near
// black: channel 10 is 0.039 and is divided, 11 is 0.043 and takes the power.
double linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

Lab labOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    const double r = linear(red);
    const double g = linear(green);
    const double b = linear(blue);
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s, 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

// Left without the root, which would not change which of two distances is smaller; that is all the
// search for the nearest entry asks.
double squaredDistance(const Lab& x, const Lab& y)
{
    const double dl = x.l - y.l;
    const double da = x.a - y.a;
    const double db = x.b - y.b;
    return dl * dl + da * da + db * db;
}

// Black to white, a lightness difference of 1, comes out as 100.
double colourDistance(const Lab& x, const Lab& y) { return 100.0 * std::sqrt(squaredDistance(x, y)); }
