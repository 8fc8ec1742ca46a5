#include "model/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vt {
namespace {

struct RoundCase {
    double value;
    double expected;
};

// The scaled magnitude is a double before it is cut, so 1.005 (stored a hair
// below) stays 1.00 while 2.675, whose product rounds to 267.5 exactly, goes up.
TEST(RoundingTest, RoundTo2HalfAwayFromZeroOnTheScaledDouble) {
    const RoundCase cases[] = {
        {0.125, 0.13},  {-0.125, -0.13}, {0.005, 0.01},      {-0.005, -0.01}, {1.005, 1.0},
        {-1.005, -1.0}, {2.675, 2.68},   {-2.675, -2.68},    {0.285, 0.28},   {1.015, 1.01},
        {8.345, 8.35},  {0.1249, 0.12},  {12345.5, 12345.5}, {0.0, 0.0},      {3.0, 3.0},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundTo2(c.value), c.expected) << c.value;
}

TEST(RoundingTest, RoundTo3HalfAwayFromZeroOnTheScaledDouble) {
    const RoundCase cases[] = {
        {0.0015, 0.002}, {-0.0015, -0.002}, {1.0005, 1.001}, {-1.0005, -1.001},
        {1.005, 1.005},  {0.0004999, 0.0},  {2.1234, 2.123}, {-2.1236, -2.124},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundTo3(c.value), c.expected) << c.value;
}

TEST(RoundingTest, SignSurvivesRoundingToZero) {
    EXPECT_TRUE(std::signbit(RoundTo2(-0.001)));
    EXPECT_EQ(RoundTo2(-0.001), 0.0);
}

} // namespace
} // namespace vt
