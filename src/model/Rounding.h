// Rounding of shown numbers: half away from zero to 2 or 3 decimals.
#pragma once

namespace vt {

double RoundTo2(double value);
double RoundTo3(double value);

} // namespace vt
