#include "engine/Aggregation.h"

#include "EngineFixture.h"

namespace vt::test {
namespace {

// Entry 2 with a breakdown filled by hand: rank r at level L sustains
// (r + 1) * 100 + 10 * L of every type, Smash twice that.
class AggregationTest : public EngineFixture {
  protected:
    static constexpr int Entry = 2;

    void SetUp() override {
        Comparison().CycleGroups = false;
        for (int L = 0; L < LevelDiffCount; ++L) {
            for (int r = 0; r < RankCount; ++r) {
                TypeVector& s = Cell(L, r).Sustain;
                s.fill((r + 1) * 100.0 + 10 * L);
                s[dtSmash] *= 2;
                s[AverageType] = 0;
            }
        }
    }

    BreakdownEntry& Cell(int L, int r) { return engine->Breakdown[1][C][Entry][L][r]; }
    const TypeVector& Sustainable() { return engine->Results[1][C][Entry].Sustainable; }
    double Expected(int L, int r, int t) const { return ((r + 1) * 100.0 + 10 * L) * (t == dtSmash ? 2 : 1); }
};

TEST_F(AggregationTest, DefaultGroupWeighsRanksByTheirThreat) {
    EXPECT_EQ(RankWeightTotal(Comparison()), 13);
    EXPECT_DOUBLE_EQ(RankShare(Comparison(), rkMinion), 4 / 13.0);
    EXPECT_DOUBLE_EQ(RankShare(Comparison(), rkLieutenant), 4.5 / 13);
    EXPECT_DOUBLE_EQ(RankShare(Comparison(), rkBoss), 4.5 / 13);
    EXPECT_EQ(RankShare(Comparison(), rkAV), 0);

    AggregateEntry(*engine, C, Entry);
    for (int L = 0; L < LevelDiffCount; ++L) {
        const double weighted =
            (4 * Expected(L, 0, dtFire) + 4.5 * Expected(L, 1, dtFire) + 4.5 * Expected(L, 2, dtFire)) / 13;
        EXPECT_NEAR(Cell(L, RankCount).Sustain[dtFire], weighted, 1e-9) << L;
        // The arch-villains are still in the breakdown, with their average.
        EXPECT_NEAR(Cell(L, rkAV).Sustain[AverageType], Expected(L, 3, dtFire) * 1.25, 1e-9);
    }
}

TEST_F(AggregationTest, LevelsAreWeightedOnlyInTheHeadline) {
    AggregateEntry(*engine, C, Entry);
    for (const int t : {int(dtSmash), int(dtPsionic)}) {
        double mean = 0;
        for (int L = 0; L < LevelDiffCount; ++L) mean += Cell(L, RankCount).Sustain[t] / 5;
        EXPECT_NEAR(Sustainable()[t], mean, 1e-9) << t;
    }
    // The split gives Smash a quarter of the damage: the average is 1.25 times
    // the other types.
    EXPECT_NEAR(Sustainable()[AverageType], Sustainable()[dtFire] * 1.25, 1e-9);
    const double fire = Sustainable()[dtFire];

    // Shares that add up to 2 double the headline but not the breakdown rows.
    const double row = Cell(3, RankCount).Sustain[dtFire];
    ratios.LevelRatio.fill(0.4);
    engine->Results[1][C][Entry].Sustainable = {};
    AggregateEntry(*engine, C, Entry);
    EXPECT_NEAR(Sustainable()[dtFire], 2 * fire, 1e-9);
    EXPECT_EQ(Cell(3, RankCount).Sustain[dtFire], row);
}

TEST_F(AggregationTest, AnEmptyGroupSustainsNothing) {
    Comparison().Minion = Comparison().Lt = Comparison().Boss = Comparison().AV = 0;
    EXPECT_EQ(RankWeightTotal(Comparison()), 1);
    AggregateEntry(*engine, C, Entry);
    for (int t = 0; t <= AverageType; ++t) {
        EXPECT_EQ(Sustainable()[t], 0);
        EXPECT_EQ(Cell(0, RankCount).Sustain[t], 0);
    }
}

TEST_F(AggregationTest, CycledGroupsTakeTheLastPassAsTheFinalRecord) {
    Comparison().CycleGroups = true;
    engine->Results[2][C][Entry].Health = 1234;
    AggregateEntry(*engine, C, Entry);
    EXPECT_EQ(engine->Results[1][C][Entry].Health, 1234);
    EXPECT_GT(Sustainable()[AverageType], 0);

    EXPECT_TRUE(CycleMode(Comparison(), 26));
    EXPECT_FALSE(CycleMode(Comparison(), 27));
    Comparison().ResultType = rtAlpha;
    EXPECT_FALSE(CycleMode(Comparison(), 1));
}

} // namespace
} // namespace vt::test
