// Background recipes of smooth looks: skies, noise clouds, waves, plasma and a tunnel.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/backgrounds.h"
#include "content/canvas.h"
#include "content/noise.h"

namespace {

// Turns each pixel's position into a brightness through sines, distances and noise, and lets
// ditheredShade pick a shade of a palette ramp for it. Each recipe fetches its ramps once and
// shades the whole screen through fullScreen. Starfield, aurora and nebula then scatter stars over
// the result, which has to come last because fullScreen makes a new picture. Many formulas use y /
// 199.0, which runs from 0 on the top row to 1 on the bottom one, to shift the light down the
// screen.
constexpr double kPi = std::numbers::pi;

}  // namespace

IndexedPicture dawnSky(const ContentPalette& palette)
{
    // Night blue at the top, where the bricks are, warming to peach near the paddle; soft clouds.
    const Ramp& dawn = palette.ramp("dawn");
    return fullScreen([&](int x, int y) {
        const double height = y / 199.0;
        // Scaling y by 2.2 squeezes the noise vertically, so the clouds lie wide and flat.
        const double cloud = fractalNoise(x, y * 2.2, 90, 4, 11);
        // Only noise above 0.52 shows as cloud, and more strongly lower down: a value of 0.72 adds
        // about 0.10 on the top row and 0.42 on the bottom one.
        const double puff = std::max(0.0, cloud - 0.52) * 1.6 * (0.3 + height);
        return ditheredShade(dawn, height * 0.85 + puff, x, y);
    });
}

IndexedPicture starfield(const ContentPalette& palette)
{
    const Ramp& night = palette.ramp("night");
    IndexedPicture picture = fullScreen([&](int x, int y) {
        const double glow = fractalNoise(x, y, 120, 3, 23) * 0.6 + y / 199.0 * 0.4;
        return ditheredShade(night, glow, x, y, 0, 3);
    });
    scatterStars(picture, night, 31, 260);
    return picture;
}

IndexedPicture plasma(const ContentPalette& palette)
{
    const Ramp& ramp = palette.ramp("plasma");
    return fullScreen([&](int x, int y) {
        const double dx = x - 200.0;
        const double dy = y - 140.0;
        // Four sines sum to between -4 and 4, which (v + 4) / 8 maps to 0 to 1. The last one makes
        // rings round (200, 140).
        const double v = std::sin(x / 19.0) + std::sin(y / 13.0) + std::sin((x + y) / 27.0) +
                         std::sin(std::sqrt(dx * dx + dy * dy) / 11.0);
        return ditheredShade(ramp, (v + 4.0) / 8.0, x, y);
    });
}

IndexedPicture oceanWaves(const ContentPalette& palette)
{
    // Swell lines that bend as they come nearer, deeper blue at the top.
    const Ramp& sea = palette.ramp("sea");
    return fullScreen([&](int x, int y) {
        const double depth = y / 199.0;
        // The divisor shrinks from 56 at the top to 26 at the bottom. A crest comes every 3 units
        // of phase, so before bending they stand 168 pixels apart at the top and 78 at the bottom.
        const double phase = x / (26.0 + 30.0 * (1.0 - depth)) + 2.5 * std::sin(y / 17.0 + x / 90.0);
        // Cubing narrows the crests and widens the troughs: a midway 0.5 drops to 0.125.
        const double crest = std::pow(0.5 + 0.5 * std::sin(phase * 2.0 * kPi / 3.0 + y / 6.0), 3.0);
        return ditheredShade(sea, 0.15 + depth * 0.45 + crest * (0.2 + 0.3 * depth), x, y);
    });
}

IndexedPicture tunnel(const ContentPalette& palette)
{
    // A chequered tube seen end on, its far end dark behind the lower playfield.
    const Ramp& violet = palette.ramp("violet");
    const double cx = 160.0;
    const double cy = 125.0;
    return fullScreen([&](int x, int y) {
        const double dx = x - cx;
        const double dy = (y - cy) * 1.2;
        // The floor of 1 keeps 900 / r finite at the centre.
        const double r = std::max(1.0, std::sqrt(dx * dx + dy * dy));
        // The angle becomes -8 to 8, sixteen wedges; the even count lets the chequers meet cleanly
        // at the left, where the angle wraps.
        const double u = std::atan2(dy, dx) / kPi * 8.0;
        // Dividing by r gives perspective: one ring spans r = 90 to 100, while near r = 30 a ring
        // is only about one pixel deep.
        const double w = 900.0 / r;
        // The sum can be negative, where % 2 gives -1 for odd numbers, hence the test against 0
        // and not 1.
        const bool light = (static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(w))) % 2 != 0;
        const double fade = std::clamp(r / 180.0, 0.0, 1.0);
        return ditheredShade(violet, fade * (light ? 0.75 : 0.45), x, y);
    });
}

IndexedPicture sunset(const ContentPalette& palette)
{
    const Ramp& ember = palette.ramp("ember");
    const Ramp& violet = palette.ramp("violet");
    const double horizon = 150.0;
    return fullScreen([&](int x, int y) {
        // Noise sampled at y = 0 depends on x alone, so each column gets one ridge height and the
        // hills have a clean outline.
        const double ridgeFar = 120.0 + 26.0 * fractalNoise(x, 0, 70, 3, 41);
        const double ridgeNear = 142.0 + 30.0 * fractalNoise(x, 0, 55, 4, 43);
        // Layers are tested from front to back: near ridge, far ridge, sun, sky. The first hit
        // returns, so the hills hide whatever part of the sun lies behind them.
        if (y >= ridgeNear)
            return ditheredShade(violet, 0.05 + 0.1 * fractalNoise(x, y, 20, 2, 45), x, y, 0, 2);
        if (y >= ridgeFar)
            return ditheredShade(violet, 0.25 + 0.15 * (y - ridgeFar) / 40.0, x, y, 1, 4);
        const double sx = x - 222.0;
        const double sy = y - 118.0;
        const double sun = std::sqrt(sx * sx + sy * sy);
        if (sun < 20.0)
            return ditheredShade(ember, 0.9 + (20.0 - sun) / 200.0, x, y);
        const double glow = std::max(0.0, 1.0 - sun / 90.0) * 0.25;
        return ditheredShade(ember, std::pow(std::min(y / horizon, 1.0), 1.6) * 0.72 + glow, x, y);
    });
}

IndexedPicture lava(const ContentPalette& palette)
{
    // Dark crust broken by glowing cracks, cooler towards the top.
    const Ramp& ember = palette.ramp("ember");
    return fullScreen([&](int x, int y) {
        const double n = fractalNoise(x, y, 64, 4, 57);
        // This peaks at 1 where the noise crosses 0.5, and the eighth power thins it to a line: at
        // n = 0.6 it is already down to 0.8^8, about 0.17.
        const double crack = std::pow(1.0 - std::abs(2.0 * n - 1.0), 8.0);
        const double heat = 0.35 + 0.65 * y / 199.0;
        return ditheredShade(ember, 0.08 + 0.12 * fractalNoise(x, y, 12, 2, 59) + crack * heat * 0.85, x, y);
    });
}

IndexedPicture marble(const ContentPalette& palette)
{
    const Ramp& stone = palette.ramp("stone");
    return fullScreen([&](int x, int y) {
        const double turbulence = fractalNoise(x, y, 80, 5, 67);
        // Turbulence shifts the phase of slanting stripes; without it the veins would be straight.
        const double vein = 0.5 + 0.5 * std::sin(x / 23.0 + y / 41.0 + turbulence * 9.0);
        // A power below 1 lifts the middle tones, 0.5 to about 0.66, leaving the dark veins
        // narrow.
        return ditheredShade(stone, 0.1 + 0.5 * std::pow(vein, 0.6) * (0.6 + 0.4 * turbulence), x, y);
    });
}

IndexedPicture aurora(const ContentPalette& palette)
{
    // Curtains of light low in the sky, below the bricks, over a dark night.
    const Ramp& night = palette.ramp("night");
    const Ramp& light = palette.ramp("aurora");
    IndexedPicture picture = fullScreen([&](int x, int y) {
        const double centre = 128.0 + 20.0 * std::sin(x / 47.0) + 18.0 * (fractalNoise(x, 0, 60, 3, 71) - 0.5);
        // The divisor is larger above the centre than below, so light trails upwards and ends
        // sharply underneath: 18 pixels above, the falloff leaves about 0.62; 18 below, about
        // 0.02.
        const double spread = (y - centre) / (y < centre ? 26.0 : 9.0);
        const double curtain = std::exp(-spread * spread) * (0.35 + 0.65 * valueNoise(x, 0, 5, 73));
        // Comparing with a threshold that varies by pixel breaks the curtain's faint rim into
        // dots, blending two ramps that share no shades in between.
        if (curtain * 1.4 > ditherThreshold(x, y) * 0.6 + 0.12)
            return ditheredShade(light, curtain, x, y);
        return ditheredShade(night, 0.2 + 0.8 * y / 199.0, x, y, 0, 2);
    });
    scatterStars(picture, night, 79, 90);
    return picture;
}

IndexedPicture nebula(const ContentPalette& palette)
{
    const Ramp& violet = palette.ramp("violet");
    const Ramp& night = palette.ramp("night");
    const Ramp& plasmaRamp = palette.ramp("plasma");
    IndexedPicture picture = fullScreen([&](int x, int y) {
        const double gas = fractalNoise(x, y, 100, 5, 83);
        const double dust = fractalNoise(x, y, 45, 3, 89);
        // The max keeps the base from going negative, for which a fractional power gives NaN. Gas
        // of 0.3 or less gives 0, and 0.65 gives about 0.41.
        const double v = std::pow(std::max(0.0, gas - 0.3) / 0.7, 1.3);
        // Dust takes the second ramp only where there is enough gas to show it, so empty sky stays
        // violet.
        if (dust > 0.62 && v > 0.15)
            return ditheredShade(plasmaRamp, v * 0.9, x, y);
        return ditheredShade(violet, v * 0.75 + 0.04, x, y);
    });
    scatterStars(picture, night, 97, 180);
    return picture;
}
