// Deterministic randomness for the background recipes: the same pictures on every machine.
#pragma once

#include <cstdint>
#include <vector>

// A small generator of its own, so that no library's choice of sequence changes the pictures.
class ContentRandom {
public:
    explicit ContentRandom(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    std::uint32_t next();
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    double unit() { return (next() >> 8) / 16777216.0; }  // 0 <= u < 1

private:
    std::uint32_t state_;
};

// A value from 0 to 1 for each lattice point, the same for the same arguments.
double latticeValue(int x, int y, std::uint32_t seed);

// Smooth value noise from 0 to 1 with features `cell` pixels apart; `wrapX` > 0 makes it repeat
// every wrapX cells across.
double valueNoise(double x, double y, double cell, std::uint32_t seed, int wrapX = 0);

// Octaves of value noise, each half the size and half the weight of the one before; 0 to 1.
double fractalNoise(double x, double y, double cell, int octaves, std::uint32_t seed);

struct Site {
    double x = 0;
    double y = 0;
};

// `count` points strewn over the 320 x 200 screen, the same for the same seed.
std::vector<Site> scatteredSites(int count, std::uint32_t seed);

// The cell of a Voronoi pattern that (x, y) lies in: the nearest site's index and distance, and
// the distance to the second nearest, which is close to the nearest's on a border.
struct NearestSites {
    int index = 0;
    double nearest = 0;
    double second = 0;
};
NearestSites nearestSites(double x, double y, const std::vector<Site>& sites);
