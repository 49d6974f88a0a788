// Host mouse motion to driver units, keeping the fractions as a DOS mouse driver keeps its
// mickey counts, so that slow motion is never lost.
#pragma once

namespace host {

// A DOS driver's default ratios: 8 mickeys to 8 units across, 16 mickeys to 8 units down.
inline constexpr double kUnitsPerMickeyX = 1.0;
inline constexpr double kUnitsPerMickeyY = 0.5;

struct DriverStep {
    int dx = 0;
    int dy = 0;
    bool operator==(const DriverStep&) const = default;
};

class MickeyCounter {
public:
    explicit MickeyCounter(double sensitivity = 1.0) : sensitivity_(sensitivity) {}

    // Host motion in mickeys (relative device units) to whole driver units; the rest is kept.
    DriverStep add(int hostDx, int hostDy);

    // Forgets the fractions kept (the mouse was released).
    void clear();

private:
    double sensitivity_;
    double restX_ = 0.0;
    double restY_ = 0.0;
};

}  // namespace host
