// Hash-based value noise and a small generator for the background recipes.
#include "content/noise.h"

#include <cmath>
#include <limits>

// Integer hashing and a seeded generator supply the values here, so equal arguments give equal
// results. latticeValue hashes one grid point, valueNoise blends the four around a position, and
// fractalNoise adds up valueNoise at ever smaller cells. Apart from these, scatteredSites draws
// points from ContentRandom, and nearestSites measures a position against such points.
std::uint32_t ContentRandom::next()
{
    // xorshift32: a fixed, well-known sequence.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double latticeValue(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits over 2^24 - 1, so both 0.0 and 1.0 can occur, unlike ContentRandom::unit,
    // which stays below 1.
    return (h & 0xFFFFFF) / 16777215.0;
}

double valueNoise(double x, double y, double cell, std::uint32_t seed, int wrapX)
{
    const double gx = x / cell;
    const double gy = y / cell;
    const double fx = std::floor(gx);
    const double fy = std::floor(gy);
    int x0 = static_cast<int>(fx);
    int x1 = x0 + 1;
    const int y0 = static_cast<int>(fy);
    if (wrapX > 0) {
        // The % of a negative number is negative or zero, hence the second step: with wrapX 8, x0
        // = -1 gives -1, then 7.
        x0 = ((x0 % wrapX) + wrapX) % wrapX;
        x1 = ((x1 % wrapX) + wrapX) % wrapX;
    }
    auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double sx = smooth(gx - fx);
    const double sy = smooth(gy - fy);
    const double top = latticeValue(x0, y0, seed) * (1 - sx) + latticeValue(x1, y0, seed) * sx;
    const double bottom = latticeValue(x0, y0 + 1, seed) * (1 - sx) + latticeValue(x1, y0 + 1, seed) * sx;
    return top * (1 - sy) + bottom * sy;
}

double fractalNoise(double x, double y, double cell, int octaves, std::uint32_t seed)
{
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += valueNoise(x, y, cell, seed + static_cast<std::uint32_t>(octave) * 101u) * weight;
        total += weight;
        weight *= 0.5;
        cell *= 0.5;
    }
    // Dividing by the weights used keeps the range 0 to 1: three octaves weigh 1 + 0.5 + 0.25 =
    // 1.75. There must be at least one octave.
    return sum / total;
}

std::vector<Site> scatteredSites(int count, std::uint32_t seed)
{
    ContentRandom random(seed);
    std::vector<Site> sites;
    for (int i = 0; i < count; ++i)
        sites.push_back({random.unit() * 320.0, random.unit() * 200.0});
    return sites;
}

NearestSites nearestSites(double x, double y, const std::vector<Site>& sites)
{
    NearestSites found{0, std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (std::size_t i = 0; i < sites.size(); ++i) {
        const double d = std::hypot(x - sites[i].x, y - sites[i].y);
        // A new nearest pushes the old one down to second: distances 5, 3, 4 end as nearest 3,
        // second 4.
        if (d < found.nearest) {
            found.second = found.nearest;
            found.nearest = d;
            found.index = static_cast<int>(i);
        } else if (d < found.second) {
            found.second = d;
        }
    }
    return found;
}
