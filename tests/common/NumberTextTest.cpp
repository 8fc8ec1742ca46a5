#include "common/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vt {
namespace {

TEST(NumberText, ParsesWholeTextOnly) {
    EXPECT_EQ(ParseInteger(" 42 "), 42);
    EXPECT_EQ(ParseInteger("+7"), 7);
    EXPECT_EQ(ParseInteger("-3"), -3);
    for (const char* bad : {"", " ", "4x", "+", "+-1", "1.0", "99999999999999999999"})
        EXPECT_FALSE(ParseInteger(bad).has_value()) << bad;

    EXPECT_DOUBLE_EQ(*ParseFloat("0.25"), 0.25);
    EXPECT_DOUBLE_EQ(*ParseFloat("-1e-3"), -0.001);
    EXPECT_DOUBLE_EQ(*ParseFloat("+.5"), 0.5);
    for (const char* bad : {"", "0,5", "1.5.2", "nan", "inf", "1e999", "abc"})
        EXPECT_FALSE(ParseFloat(bad).has_value()) << bad;
}

TEST(NumberText, FormatsShortestAndFixed) {
    EXPECT_EQ(FormatFloat(0.35), "0.35");
    EXPECT_EQ(FormatFloat(1.0), "1");
    EXPECT_EQ(FormatFloat(30.0), "30");
    EXPECT_EQ(FormatFloat(1200.0), "1200");
    EXPECT_EQ(FormatFloat(99.5), "99.5");
    EXPECT_EQ(FormatFloat(0.0), "0");
    EXPECT_EQ(FormatFloat(0.0001), "0.0001");
    EXPECT_EQ(FormatFloat(1e20), "1e+20");
    EXPECT_EQ(FormatFloat(-2.5), "-2.5");
    EXPECT_EQ(FormatFloat(0.1 + 0.2), "0.3"); // never more than 15 significant digits
    EXPECT_EQ(FormatFloat(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(FormatFixed(2.345, 2), "2.35");
    EXPECT_EQ(FormatFixed(-0.5, 1), "-0.5");
    EXPECT_EQ(FormatFixed(12.0, 1), "12.0");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "nan");
}

} // namespace
} // namespace vt
