#include "model/Rounding.h"

#include <cmath>

namespace vt {

namespace {

// The magnitude times the scale is truncated and bumped by one when the cut-off
// part is 0.5 or more; the sign is put back afterwards.
double RoundHalfAway(double value, double scale) {
    const double scaled = std::fabs(value) * scale;
    double whole = std::trunc(scaled);
    if (scaled - whole >= 0.5) whole += 1.0;
    return std::copysign(whole / scale, value);
}

} // namespace

double RoundTo2(double value) {
    return RoundHalfAway(value, 100.0);
}
double RoundTo3(double value) {
    return RoundHalfAway(value, 1000.0);
}

} // namespace vt
