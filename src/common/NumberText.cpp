#include "common/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace vt {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes no leading "+"; a sign may not stand alone either.
std::string_view StripPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

} // namespace

std::optional<long long> ParseInteger(std::string_view text) {
    text = StripPlus(TrimBlanks(text));
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseFloat(std::string_view text) {
    text = StripPlus(TrimBlanks(text));
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string FormatFloat(double value) {
    if (!std::isfinite(value)) return FormatFixed(value, 0);
    std::array<char, 64> buffer{};
    const auto format = [&](int precision) {
        const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                             std::chars_format::general, precision);
        return ec == std::errc() ? std::string(buffer.data(), end) : std::string("0");
    };
    // The fewest significant digits (at most 15) that read back to value...
    int digits = 1;
    for (; digits < 15; ++digits) {
        const std::string text = format(digits);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        if (back == value) break;
    }
    // ...but a whole part of up to 15 digits is written out, never as "3e+01".
    const double magnitude = std::fabs(value);
    if (magnitude >= 1 && magnitude < 1e15)
        digits = std::max(digits, static_cast<int>(std::floor(std::log10(magnitude))) + 1);
    return format(digits);
}

std::string FormatFixed(double value, int decimals) {
    std::array<char, 512> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, decimals);
    if (ec != std::errc()) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    return std::string(buffer.data(), end);
}

} // namespace vt
