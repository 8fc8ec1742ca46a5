#include "engine/Accuracy.h"

#include "EngineFixture.h"

#include <cmath>

namespace vt::test {
namespace {

class AccuracyTest : public EngineFixture {
  protected:
    void SetUp() override { Comparison().Streakbreaker = false; }
};

TEST(ClampTest, KeepsHitChancesBetweenFiveAndNinetyFivePercent) {
    EXPECT_EQ(Clamp(-0.3), 0.05);
    EXPECT_EQ(Clamp(0.05), 0.05);
    EXPECT_EQ(Clamp(0.5), 0.5);
    EXPECT_EQ(Clamp(0.95), 0.95);
    EXPECT_EQ(Clamp(1.9), 0.95);
}

TEST_F(AccuracyTest, StreakbreakerOffReturnsTheChanceUnchanged) {
    for (double p : {0.0, 0.1999, 0.37, 0.95, 1.2}) EXPECT_EQ(StreakbreakerAdjust(*ws, C, p), p);
}

// The streak length n picks e = (1 - p)^n; the result is p (1 + e + ... + e^10).
TEST_F(AccuracyTest, StreakbreakerUsesTheStreakLengthOfItsBand) {
    Comparison().Streakbreaker = true;
    const struct {
        double p;
        int n;
    } cases[] = {{0.95, 2}, {0.9, 2}, {0.8999, 3}, {0.8, 3}, {0.6, 4},      {0.5999, 5},
                 {0.4, 5},  {0.3, 7}, {0.2999, 9}, {0.2, 9}, {0.1999, 100}, {0.05, 100}};
    for (const auto& x : cases) {
        const double e = std::pow(1 - x.p, x.n);
        const double expected = x.p * (1 - std::pow(e, 11)) / (1 - e);
        EXPECT_NEAR(StreakbreakerAdjust(*ws, C, x.p), expected, 1e-14) << "p = " << x.p;
    }
    EXPECT_NEAR(StreakbreakerAdjust(*ws, C, 0.95), 0.952380952, 1e-9);
}

TEST_F(AccuracyTest, PlayerToHitIsCutBeforeAccuracyMultipliesIt) {
    ws->AccuracyTable[C][arPlayerToHit][2] = 0.75;
    ws->BonusTotals[C][5][bpToHitIncrease] = 0.15;
    ws->BonusTotals[C][5][BonusActive + bpToHitIncrease] = 0.1;
    EXPECT_DOUBLE_EQ(PlayerHitChance(*ws, C, 5, 2, 0.9), 0.95 * 0.9);
    EXPECT_EQ(PlayerHitChance(*ws, C, 5, 2, 2.0), 0.95);
    // The bonuses are entry 5's alone; at +1 the table gives nothing.
    EXPECT_DOUBLE_EQ(PlayerHitChance(*ws, C, 4, 2, 1.0), 0.75);
    EXPECT_DOUBLE_EQ(PlayerHitChance(*ws, C, 5, 1, 1.0), 0.25);

    Comparison().Streakbreaker = true;
    EXPECT_DOUBLE_EQ(PlayerHitChance(*ws, C, 4, 2, 1.0), StreakbreakerAdjust(*ws, C, 0.75));
}

TEST_F(AccuracyTest, EnemyHitChanceWithPlainDefenceSubtractsIt) {
    ws->AccuracyTable[C][arBoss][3] = 0.5;
    const struct {
        double defence, expected;
    } cases[] = {{0, 0.5}, {0.2, 0.3}, {0.5, 0.05}, {-0.3, 0.8}, {-0.6, 0.95}};
    for (const auto& x : cases)
        EXPECT_DOUBLE_EQ(EnemyHitChance(*ws, C, rkBoss, 3, x.defence), x.expected) << x.defence;
}

TEST_F(AccuracyTest, EnemyHitChanceWithScaledDefenceShrinksTheBaseInProportion) {
    Comparison().ScaledDefence = true;
    ws->AccuracyTable[C][arMinion][0] = 0.5;
    ws->AccuracyTable[C][arAV][4] = 0.8;
    EXPECT_DOUBLE_EQ(EnemyHitChance(*ws, C, rkMinion, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(EnemyHitChance(*ws, C, rkMinion, 0, 0.25), 0.25);
    EXPECT_DOUBLE_EQ(EnemyHitChance(*ws, C, rkMinion, 0, 0.5), 0.05);
    EXPECT_DOUBLE_EQ(EnemyHitChance(*ws, C, rkMinion, 0, 0.9), 0.05);
    EXPECT_DOUBLE_EQ(EnemyHitChance(*ws, C, rkAV, 4, 0.2), 0.8 / 0.5 * 0.3);
    EXPECT_DOUBLE_EQ(EnemyHitChance(*ws, C, rkAV, 4, 0.6), 0.8 / 0.5 * 0.05); // what is left is at least 5%
    // A debuffed defence cannot lift the chance above the base times 0.95 / 0.5.
    EXPECT_DOUBLE_EQ(EnemyHitChance(*ws, C, rkAV, 4, -1), 0.95);
}

TEST_F(AccuracyTest, MissingAccuracyTableGivesTheFloorBeforeTheStreakbreaker) {
    for (int rank = rkMinion; rank <= rkAV; ++rank) EXPECT_EQ(EnemyHitChance(*ws, C, rank, 0, 0.1), 0.05);
    Comparison().Streakbreaker = true;
    EXPECT_DOUBLE_EQ(EnemyHitChance(*ws, C, rkMinion, 0, 0.1), StreakbreakerAdjust(*ws, C, 0.05));
    EXPECT_GT(EnemyHitChance(*ws, C, rkMinion, 0, 0.1), 0.05);
}

TEST_F(AccuracyTest, DebuffEffectivenessReadsTheLastTableRow) {
    ws->AccuracyTable[C][arChillingEmbrace][3] = 0.755;
    ws->AccuracyTable[C][arPlayerToHit][3] = 0.4;
    EXPECT_EQ(DebuffEffectiveness(*ws, C, 3), 0.755);
    EXPECT_EQ(DebuffEffectiveness(*ws, C, 2), 0.0);
}

TEST_F(AccuracyTest, HigherRanksResistToHitDebuffsOnlyWhenFileAndPowerSaySo) {
    const double resisted[] = {1.0, 0.9, 0.8, 0.7};
    for (bool fileFlag : {false, true}) {
        Comparison().ToHitResist = fileFlag;
        for (bool powerFlag : {false, true}) {
            for (int rank = rkMinion; rank <= rkAV; ++rank) {
                const double expected = fileFlag && powerFlag ? resisted[rank] : 1.0;
                EXPECT_DOUBLE_EQ(RankDebuffFactor(*ws, C, powerFlag, rank), expected)
                    << fileFlag << powerFlag << rank;
            }
        }
    }
}

} // namespace
} // namespace vt::test
