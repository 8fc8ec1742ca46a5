#include "model/SlotTables.h"

#include <gtest/gtest.h>

#include <array>
#include <latch>
#include <thread>
#include <vector>

namespace vt {
namespace {

using Table = std::array<int, 4096>;

// Worker threads copy the slots they need out of one table they all read, as
// the planner's workers copy the workspace: a slot the source never used must
// not be made by two readers at once.
TEST(SlotTablesTest, ThreadsCopySlotsOutOfOneSharedTableAtOnce) {
    constexpr int Threads = 8;
    for (int round = 1; round <= 50; ++round) {
        SlotTables<Table> tables;
        tables[1][7] = round;
        const SlotTables<Table>& source = tables;
        std::vector<SlotTables<Table>> copies(Threads);
        std::latch start(Threads);
        std::vector<std::thread> threads;
        for (SlotTables<Table>& copy : copies) {
            threads.emplace_back([&] {
                start.arrive_and_wait();
                for (int c : {1, 2}) copy.CopySlotFrom(source, c);
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (const SlotTables<Table>& copy : copies) {
            EXPECT_EQ(copy[1][7], round);
            EXPECT_EQ(copy[2], Table{});
        }
    }
}

} // namespace
} // namespace vt
