// Background recipes of places: the deep sea, dunes under the moon, a synthwave horizon, a spiral
// galaxy, a thunderstorm and an ice cave. Each keeps the bricks' rows dark and saves its light
// for the lower playfield.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/backgrounds.h"
#include "content/canvas.h"
#include "content/noise.h"

namespace {

constexpr double kPi = std::numbers::pi;

double smoothStep(double from, double to, double v)
{
    const double t = std::clamp((v - from) / (to - from), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

}  // namespace

IndexedPicture deepSea(const ContentPalette& palette)
{
    // Dark water lit by slanting shafts from a surface out of sight, kelp swaying over a sandy
    // floor, and bubbles on their way up.
    const Ramp& sea = palette.ramp("sea");
    const Ramp& kelp = palette.ramp("pcb");
    const Ramp& sand = palette.ramp("sand");
    IndexedPicture picture = fullScreen([&](int x, int y) {
        const double depth = y / 199.0;
        const double floor = 176.0 + 9.0 * fractalNoise(x, 0, 40, 3, 301);
        if (y >= floor)
            return ditheredShade(sand, 0.2 + 0.35 * fractalNoise(x, y, 5, 2, 303) + 0.15 * (y - floor) / 20.0, x, y, 1, 8);
        const double shaft = std::pow(std::max(0.0, std::sin((x + y * 0.45) / 19.0 + 1.3 * std::sin(x / 71.0))), 6.0);
        const double murk = fractalNoise(x, y, 50, 3, 307);
        return ditheredShade(sea, 0.04 + 0.2 * depth + shaft * 0.45 * depth * depth + murk * 0.1, x, y, 0, 9);
    });
    // Kelp: strands rising from the floor, swaying more the higher they reach, lit on one side.
    ContentRandom random(311);
    for (int strand = 0; strand < 14; ++strand) {
        const int root = 10 + random.below(300);
        const int top = 100 + random.below(46);
        const double phase = random.unit() * 2.0 * kPi;
        for (int y = top; y < 192; ++y) {
            const double rise = (192.0 - y) / 92.0;
            const int x = root + static_cast<int>(std::lround(7.0 * std::sin(y / 14.0 + phase) * rise));
            const double lit = 0.3 + 0.45 * rise;
            putPixel(picture, x - 1, y, ditheredShade(kelp, lit - 0.2, x - 1, y, 1, 9));
            putPixel(picture, x, y, ditheredShade(kelp, lit, x, y, 1, 9));
            putPixel(picture, x + 1, y, ditheredShade(kelp, lit + 0.2, x + 1, y, 1, 9));
            if ((y + strand * 5) % 11 == 0) {  // a leaf, to one side
                const int side = (y / 11 + strand) % 2 == 0 ? 1 : -1;
                for (int k = 2; k < 7; ++k)
                    putPixel(picture, x + side * k, y - k / 2, ditheredShade(kelp, lit, x, y, 1, 9));
            }
        }
    }
    // Bubbles: small rings, brighter at their top left.
    for (int b = 0; b < 40; ++b) {
        const int cx = random.below(320);
        const int cy = 92 + random.below(80);
        const int r = 1 + random.below(3);
        for (int a = 0; a < 24; ++a) {
            const double t = a / 24.0 * 2.0 * kPi;
            const int x = cx + static_cast<int>(std::lround(r * std::cos(t)));
            const int y = cy + static_cast<int>(std::lround(r * std::sin(t)));
            putPixel(picture, x, y, static_cast<std::uint8_t>(sea.first + (std::cos(t + kPi / 4) < -0.3 ? 11 : 8)));
        }
    }
    return picture;
}

IndexedPicture moonDunes(const ContentPalette& palette)
{
    // A deep night over three ranges of dunes, each ridge lit on its moon side; the moon low on
    // the right, stars only in the sky.
    const Ramp& sky = palette.ramp("dawn");
    const Ramp& sand = palette.ramp("sand");
    const Ramp& stone = palette.ramp("stone");
    const Ramp& night = palette.ramp("night");
    auto ridge = [](int x, int range) {
        return 118.0 + range * 26.0 + 14.0 * std::sin(x / (48.0 - range * 8) + range * 1.7) +
               8.0 * fractalNoise(x, range * 50, 60, 3, 401 + static_cast<std::uint32_t>(range));
    };
    // The land and the moon; -1 for the sky.
    auto land = [&](int x, int y) -> int {
        for (int range = 2; range >= 0; --range) {
            const double top = ridge(x, range);
            if (y >= top) {
                const double slope = std::cos(x / (48.0 - range * 8) + range * 1.7);
                const double lit = 0.1 + range * 0.1 + std::max(0.0, slope) * 0.22 - (y - top) / 300.0;
                return ditheredShade(sand, lit + 0.06 * fractalNoise(x, y, 4, 1, 409), x, y, 0, 7);
            }
        }
        const double mx = x - 262.0;
        const double my = y - 100.0;
        if (std::sqrt(mx * mx + my * my) < 14.0)
            return ditheredShade(stone, 0.85 + 0.3 * fractalNoise(x, y, 5, 2, 411) - (mx + my) / 60.0, x, y, 7, 11);
        return -1;
    };
    IndexedPicture picture = fullScreen([&](int x, int y) {
        const double moon = std::hypot(x - 262.0, y - 100.0);
        const double glow = std::max(0.0, 1.0 - moon / 60.0) * 0.2;
        return ditheredShade(sky, 0.02 + 0.3 * std::pow(y / 130.0, 2.0) + glow, x, y, 0, 6);
    });
    scatterStars(picture, night, 413, 140);
    overlay(picture, land);
    return picture;
}

IndexedPicture synthwave(const ContentPalette& palette)
{
    // A striped sun sinking behind a glowing grid that runs to the horizon, under a starry sky.
    const Ramp& violet = palette.ramp("violet");
    const Ramp& ember = palette.ramp("ember");
    const Ramp& night = palette.ramp("night");
    constexpr double kHorizon = 134.0;
    // The ground and the sun; -1 for the sky. The grid's cross lines come nearer together
    // towards the horizon, as lines equally spaced on the ground do; its long lines meet there.
    std::vector<int> crossRows;
    for (int n = 0;; ++n) {
        const int row = static_cast<int>(kHorizon + (199.0 - kHorizon) / (n * 0.55 + 1.0));
        if (row - kHorizon < 6)
            break;
        crossRows.push_back(row);
    }
    auto groundAndSun = [&](int x, int y) -> int {
        if (y >= kHorizon) {
            const double near = (y - kHorizon) / (199.0 - kHorizon);  // 0 at the horizon, 1 below
            const bool cross = std::find(crossRows.begin(), crossRows.end(), y) != crossRows.end() ||
                               (near > 0.5 && std::find(crossRows.begin(), crossRows.end(), y - 1) != crossRows.end());
            const double slant = (x - 160.0) / (near + 0.02);
            const bool along = near > 0.04 && std::abs(slant - 40.0 * std::round(slant / 40.0)) * (near + 0.02) < 0.4 + 0.5 * near;
            if (cross || along)
                return ditheredShade(violet, 0.55 + 0.45 * near, x, y, 5, 11);
            return ditheredShade(violet, 0.3 - 0.25 * near, x, y, 0, 4);
        }
        const bool stripe = y > 110 && static_cast<int>(kHorizon - y) % 6 < (kHorizon - y < 10 ? 3 : 2);
        if (std::hypot(x - 160.0, y - kHorizon) < 42.0 && !stripe)
            return ditheredShade(ember, 0.45 + (kHorizon - y) / 70.0, x, y, 3, 11);
        return -1;
    };
    IndexedPicture picture = fullScreen([&](int x, int y) {
        const double glow = std::max(0.0, 1.0 - std::hypot(x - 160.0, y - kHorizon) / 110.0);
        return ditheredShade(violet, 0.03 + 0.4 * std::pow(y / kHorizon, 3.0) + glow * glow * 0.25, x, y, 0, 7);
    });
    scatterStars(picture, night, 421, 120);
    overlay(picture, groundAndSun);
    return picture;
}

IndexedPicture spiralGalaxy(const ContentPalette& palette)
{
    // Two arms wound round a bright core low on the screen, dust lanes along them, stars all over.
    const Ramp& violet = palette.ramp("violet");
    const Ramp& plasmaRamp = palette.ramp("plasma");
    const Ramp& night = palette.ramp("night");
    const double cx = 190.0;
    const double cy = 132.0;
    IndexedPicture picture = fullScreen([&](int x, int y) {
        const double dx = x - cx;
        const double dy = (y - cy) * 1.7;
        const double r = std::max(1.0, std::sqrt(dx * dx + dy * dy));
        const double theta = std::atan2(dy, dx);
        const double arm = std::pow(0.5 + 0.5 * std::cos(2.0 * (theta - std::log(r) * 2.4)), 3.0);
        const double fall = std::exp(-r / 95.0);
        const double dust = fractalNoise(x, y, 14, 3, 431);
        const double core = std::exp(-r / 14.0);
        const double v = fall * (0.25 + 0.75 * arm) * (0.7 + 0.5 * dust) + core * 0.9;
        if (arm > 0.5 && dust > 0.62 && r > 30)
            return ditheredShade(plasmaRamp, v * 0.8, x, y, 0, 9);
        return ditheredShade(violet, 0.03 + v * 0.95, x, y);
    });
    scatterStars(picture, night, 433, 220);
    return picture;
}

IndexedPicture thunderstorm(const ContentPalette& palette)
{
    // Heavy clouds above, rain slanting down, and a fork of lightning striking below the bricks.
    const Ramp& slate = palette.ramp("slate");
    const Ramp& night = palette.ramp("night");
    IndexedPicture picture = fullScreen([&](int x, int y) {
        const double clouds = fractalNoise(x * 0.7, y * 1.5, 80, 5, 441);
        const double billow = std::pow(std::clamp((clouds - 0.3) / 0.5, 0.0, 1.0), 1.5);
        const double depth = y / 199.0;
        return ditheredShade(slate, 0.03 + billow * (0.75 - 0.45 * depth) + 0.1 * depth, x, y, 0, 8);
    });
    // Rain: short slanting streaks, thinning out towards the top.
    ContentRandom rain(443);
    for (int drop = 0; drop < 420; ++drop) {
        const int x = rain.below(330);
        const int y = rain.below(200);
        if (rain.unit() > 0.25 + 0.75 * y / 199.0)
            continue;
        for (int k = 0; k < 5; ++k)
            if (pixelAt(picture, std::clamp(x - k / 2, 0, 319), std::clamp(y + k, 0, 199)) < slate.first + 6)
                putPixel(picture, x - k / 2, y + k, static_cast<std::uint8_t>(slate.first + 5 + (k == 2 ? 1 : 0)));
    }
    // The bolt: a jagged walk down, with a branch, a glow around it.
    auto bolt = [&](double x, int from, int to, std::uint32_t seed, int thickness, double drift) {
        ContentRandom random(seed);
        for (int y = from; y < to; ++y) {
            x += (random.unit() - 0.5) * 3.2 + drift;
            for (int g = -3; g <= 3; ++g) {
                const int gx = static_cast<int>(std::lround(x)) + g;
                if (std::abs(g) < thickness)
                    putPixel(picture, gx, y, static_cast<std::uint8_t>(night.first + 11));
                else if (pixelAt(picture, std::clamp(gx, 0, 319), y) < slate.first + 7)
                    putPixel(picture, gx, y, static_cast<std::uint8_t>(slate.first + 7 - std::abs(g)));
            }
        }
        return x;
    };
    const double fork = bolt(96.0, 86, 146, 447, 2, 0.25);
    bolt(fork, 146, 196, 449, 2, 0.2);
    bolt(fork, 146, 184, 451, 1, -0.9);
    return picture;
}

IndexedPicture iceCave(const ContentPalette& palette)
{
    // Facets of ice, each lit from its own side, dark and deep up where the bricks are, glowing
    // near the floor.
    const Ramp& ice = palette.ramp("ice");
    const std::vector<Site> sites = scatteredSites(70, 461);
    return fullScreen([&](int x, int y) {
        const NearestSites cell = nearestSites(x, y, sites);
        const Site& site = sites[static_cast<std::size_t>(cell.index)];
        const double angle = latticeValue(cell.index, 0, 463) * 2.0 * kPi;
        const double facing = ((x - site.x) * std::cos(angle) + (y - site.y) * std::sin(angle)) / 30.0;
        const double depth = smoothStep(30.0, 200.0, y);
        const double border = cell.second - cell.nearest;
        const double edge = border < 1.4 ? 0.16 : border < 2.6 ? -0.06 : 0.0;
        return ditheredShade(ice, 0.05 + depth * 0.5 + facing * (0.08 + 0.12 * depth) + edge +
                                      0.08 * latticeValue(cell.index, 1, 467),
                             x, y);
    });
}
