#include "EngineFixture.h"

#include <algorithm>
#include <cstring>

namespace vt::test {
namespace {

template <class T> bool AllZeroBytes(const T& record) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &record, sizeof(T));
    return std::all_of(std::begin(bytes), std::end(bytes), [](unsigned char b) { return b == 0; });
}

class FreshEngineTest : public EngineFixture {};

// The tables start as zero-filled memory: that is only right while every
// blank record is all zero bytes.
TEST_F(FreshEngineTest, BlankRecordsAreAllZeroBytes) {
    EXPECT_TRUE(AllZeroBytes(BlankResult));
    EXPECT_TRUE(AllZeroBytes(EntryBreakdown{}));
    EXPECT_TRUE(AllZeroBytes(HealTableRecord{}));
}

TEST_F(FreshEngineTest, EveryVariantSlotAndEntryHasItsOwnRecord) {
    const auto mark = [](int v, int c, int e) { return 1000.0 * v + 100.0 * c + e; };
    for (int v = 1; v <= ResultVariantCount; ++v) {
        for (int c = 1; c <= SlotCount; ++c) {
            for (int e = 1; e <= ArchetypeCount; ++e) {
                EXPECT_EQ(engine->Results[v][c][e].Health, 0.0);
                engine->Results[v][c][e].Health = mark(v, c, e);
                if (e <= MainArchetypeCount)
                    engine->Breakdown[v][c][e][4][4].Sustain[AverageType] = mark(v, c, e);
            }
            engine->Heals[c][ArchetypeCount].Count = c;
        }
    }
    for (int v = 1; v <= ResultVariantCount; ++v) {
        for (int c = 1; c <= SlotCount; ++c) {
            for (int e = 1; e <= ArchetypeCount; ++e) {
                ASSERT_EQ(engine->Results[v][c][e].Health, mark(v, c, e));
                if (e <= MainArchetypeCount) {
                    ASSERT_EQ(engine->Breakdown[v][c][e][4][4].Sustain[AverageType], mark(v, c, e));
                }
            }
            EXPECT_EQ(engine->Heals[c][ArchetypeCount].Count, c);
            EXPECT_EQ(engine->Heals[c][1].Count, 0);
        }
    }

    engine->Results = {};
    EXPECT_EQ(engine->Results[ResultVariantCount][SlotCount][ArchetypeCount].Health, 0.0);
}

} // namespace
} // namespace vt::test
