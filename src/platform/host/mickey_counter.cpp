// The mickey counter.
#include "platform/host/mickey_counter.h"

#include <cmath>

namespace host {

namespace {
// Takes the whole part out of a running remainder and leaves the fraction there for the next
// add(). Truncation is towards zero, so both directions behave alike: -1.5 gives -1 and keeps
// -0.5.
int takeWholeUnits(double& rest)
{
    const double whole = std::trunc(rest);
    rest -= whole;
    return static_cast<int>(whole);
}
}  // namespace

DriverStep MickeyCounter::add(int hostDx, int hostDy)
{
    restX_ += hostDx * sensitivity_ * kUnitsPerMickeyX;
    restY_ += hostDy * sensitivity_ * kUnitsPerMickeyY;
    return {takeWholeUnits(restX_), takeWholeUnits(restY_)};
}

void MickeyCounter::clear()
{
    restX_ = 0.0;
    restY_ = 0.0;
}

}  // namespace host
