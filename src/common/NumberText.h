// Number text that never depends on the user's locale: "." is the decimal
// separator whatever the system says.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vt {

// Whole text must be a number (surrounding blanks allowed).
std::optional<long long> ParseInteger(std::string_view text);
std::optional<double> ParseFloat(std::string_view text);

// Shortest text that reads back to value, at most 15 significant digits.
std::string FormatFloat(double value);
// printf-style "%.Nf" in the C locale.
std::string FormatFixed(double value, int decimals);

} // namespace vt
