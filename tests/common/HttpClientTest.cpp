#include "common/HttpClient.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(RemainingMsTest, GivesWhatIsLeftAndAtLeastOneMillisecond) {
    using namespace std::chrono;
    const auto now = steady_clock::now();
    const int fresh = RemainingMs(15000, now);
    EXPECT_LE(fresh, 15000);
    EXPECT_GT(fresh, 14000);
    const int half = RemainingMs(15000, now - milliseconds(7500));
    EXPECT_LE(half, 7500);
    EXPECT_GT(half, 6500);
    // Past the limit, however long ago: a month of milliseconds does not fit in
    // an int and must not wrap round to a long time left.
    for (const auto ago :
         {milliseconds(15000), milliseconds(60000), duration_cast<milliseconds>(hours(24 * 30))})
        EXPECT_EQ(RemainingMs(15000, now - ago), 1) << ago.count();
}

} // namespace
} // namespace vt
