#include "engine/SurvivalModel.h"

#include "EngineFixture.h"

#include <cmath>
#include <limits>

namespace vt::test {
namespace {

// Entry 1 (a Blaster) losing 10 hit points per second and nothing else, every
// enemy hitting half the time, streakbreaker off: a clean slate on which each
// test switches on one thing.
class SurvivalModelTest : public EngineFixture {
  protected:
    int entry = 1;
    SurvivalMemo memo{*ws, C};
    PassState pass;

    void SetUp() override {
        Comparison().Streakbreaker = false;
        for (auto& row : ws->AccuracyTable[C]) row.fill(0.5);
        pass = {1, 14, 10, 40, true};
        R().HealthLossRate = 10;
    }

    ArchetypeResult& R() { return engine->Results[1][C][entry]; }
    BreakdownEntry& Cell(int L = 0, int rank = 0) { return engine->Breakdown[1][C][entry][L][rank]; }
    void Evaluate(int L = 0, int rank = 0) {
        memo.Use(R(), pass.GroupSize);
        EvaluateRankLevel(*engine, C, pass, entry, L, rank, memo);
    }

    void ExpectSustain(double expected, int L = 0, int rank = 0) {
        for (int t = 0; t < DamageTypeCount; ++t) EXPECT_NEAR(Cell(L, rank).Sustain[t], expected, 1e-9) << t;
    }
};

TEST_F(SurvivalModelTest, HalfTheAttacksLandingDoublesTheSustain) {
    Evaluate();
    ExpectSustain(20);
    EXPECT_EQ(HitFactors(*engine, C, R(), DefenceState{}, 0, 0, memo.Chances)[dtSmash], 2);
    EXPECT_EQ(Cell().Sustain[AverageType], 0);
}

TEST_F(SurvivalModelTest, AnUnavailablePowersetSkipsTheDefenceStep) {
    pass.ArmourAvailable = false;
    R().Resistance[dtFire] = 0.5;
    Evaluate();
    EXPECT_DOUBLE_EQ(Cell().Sustain[dtSmash], 10);
    EXPECT_DOUBLE_EQ(Cell().Sustain[dtFire], 20);
}

TEST_F(SurvivalModelTest, ResistanceIsCappedByClass) {
    pass.ArmourAvailable = false;
    struct Case {
        int entry;
        double letThrough;
    };
    // Tanker, Brute 0.9; Kheldian 0.85; everyone else 0.75.
    for (const Case& c : {Case{2, 0.1}, Case{14, 0.1}, Case{12, 0.15}, Case{7, 0.25}, Case{1, 0.25}}) {
        entry = c.entry;
        R().HealthLossRate = 10;
        R().Resistance[dtSmash] = 0.95;
        Evaluate();
        EXPECT_NEAR(Cell().Sustain[dtSmash], 10 / c.letThrough, 1e-9) << c.entry;
    }
}

TEST_F(SurvivalModelTest, StateWeightsSplitTheFightAndAddUpToOne) {
    R().StackCount[0] = 2.4;
    R().StackOpening[0] = 0.1;
    EXPECT_DOUBLE_EQ(StateWeight(R(), {1, false, false}, 0), 0.1);
    EXPECT_DOUBLE_EQ(StateWeight(R(), {2, false, false}, 0), 0.54);
    EXPECT_DOUBLE_EQ(StateWeight(R(), {3, false, false}, 0), 0.36);

    R().SpecialUptime[0] = 0.3;
    R().AuraShare = 0.6;
    double total = 0;
    for (int stack = 1; stack <= 3; ++stack) {
        for (const bool special : {false, true}) {
            for (const bool aura : {false, true}) total += StateWeight(R(), {stack, special, aura}, 0);
        }
    }
    EXPECT_NEAR(total, 1, 1e-12);
}

// The result is the harmonic combination 1 / sum(w / X) over the states, each
// state working from the resisted rate: a full aura of -20% to-hit leaves only
// the aura state, where 30% of the attacks land.
TEST_F(SurvivalModelTest, StatesCombineHarmonically) {
    R().ToHitDebuffAura[0].fill(-0.2);
    R().AuraShare = 1;
    Evaluate();
    ExpectSustain(10 / 0.3);

    R().AuraShare = 0.5;
    Evaluate();
    ExpectSustain(1 / (0.5 / 20 + 0.5 / (10 / 0.3)));
}

TEST_F(SurvivalModelTest, SpecialStatesWorkFromTheSpecialSustain) {
    // Moment Of Glory: nothing healed while it runs, its own loss rate instead.
    R().SpecialPower = 57;
    R().SpecialHealth = -0.5;
    R().SpecialHealthLossRate = 40;
    R().SpecialUptime.fill(0.25);
    R().HealRate[0] = 6;
    R().RegenRate = 4;
    Evaluate();
    EXPECT_EQ(Cell().SpecialSustain[dtSmash], 40);
    // A rate of 20 outside the power and 40 inside, both doubled by defence.
    ExpectSustain(1 / (0.75 / 40 + 0.25 / 80));
    EXPECT_DOUBLE_EQ(R().HealRateShown[0], 0.75 * 6);
    EXPECT_DOUBLE_EQ(R().RegenRateShown, 0.75 * 4);
    EXPECT_DOUBLE_EQ(R().HealthLossRateShown, 0.75 * 10 + 0.25 * 40);
}

TEST_F(SurvivalModelTest, ConstantStackDefenceCountsInEveryState) {
    R().StackBaseDefence[0].fill(0.2); // Energy Absorption's, without any special power
    Evaluate();
    ExpectSustain(10 / 0.3);
    EXPECT_NEAR(HitFactors(*engine, C, R(), DefenceState{}, 0, 0, memo.Chances)[dtFire], 1 / 0.3, 1e-12);
}

TEST_F(SurvivalModelTest, HitFactorTakesTheBetterDefencePerPosition) {
    R().TypedDefence[dtSmash] = 0.1;
    R().MeleeDefence.fill(0.3);
    // Melee 0.7 at 0.2 to hit, ranged 0.2 and area 0.1 at 0.4.
    const double expected = 1 + 0.7 * (1 / 0.2 - 1) + 0.2 * (1 / 0.4 - 1) + 0.1 * (1 / 0.4 - 1);
    EXPECT_NEAR(HitFactors(*engine, C, R(), DefenceState{}, 0, 0, memo.Chances)[dtSmash], expected, 1e-12);

    // Stacks count by the state's stack number.
    R().StackCount[0] = 2.5;
    R().StackTypedDefence[0][dtSmash] = 0.05;
    const double three =
        HitFactors(*engine, C, R(), DefenceState{3, false, false}, 0, 0, memo.Chances)[dtSmash];
    EXPECT_NEAR(three, 1 + 0.7 * (1 / 0.2 - 1) + 0.3 * (1 / 0.25 - 1), 1e-12);
}

TEST_F(SurvivalModelTest, FearedMinionsAddAtMostTwentyTimes) {
    pass.ArmourAvailable = false;
    R().FearedMinions[0] = 8; // every minion of a 14-strong 4:2:1 group
    Evaluate(0, rkMinion);
    ExpectSustain(10 / (1 - 0.95));
    Evaluate(0, rkBoss); // other ranks are not feared
    ExpectSustain(10, 0, rkBoss);
}

TEST_F(SurvivalModelTest, EnemyDebuffsNeedAffectedEnemies) {
    pass.ArmourAvailable = false;
    R().EnemyDamageDebuff[0].fill(-0.2);
    R().EnemyRechargeDebuff[0].fill(-0.5);
    Evaluate();
    ExpectSustain(10);

    R().EnemiesAffected = 1;
    Evaluate();
    ExpectSustain(10 / (0.5 * 0.8));
}

TEST_F(SurvivalModelTest, DegenerateRatesAreNotANumber) {
    R().HealthLossRate = 0; // 0 / 0 in the defence step
    Evaluate();
    EXPECT_TRUE(std::isnan(Cell().Sustain[dtSmash]));

    // The enemy-debuff blend turns an endless rate into NaN even when nobody
    // is affected (inf + 0 * inf).
    pass.ArmourAvailable = false;
    R().HealthLossRate = std::numeric_limits<double>::infinity();
    Evaluate();
    EXPECT_TRUE(std::isnan(Cell().Sustain[dtSmash]));
}

// Remembered hit chances are the computed ones, however many are asked for.
class HitChanceCacheTest : public EngineFixture {};

TEST_F(HitChanceCacheTest, RemembersExactlyWhatItComputes) {
    for (int row = 0; row < 4; ++row) {
        for (int L = 0; L < LevelDiffCount; ++L) ws->AccuracyTable[C][row][L] = 0.4 + 0.05 * row + 0.02 * L;
    }
    for (const bool streakbreaker : {false, true}) {
        ws->Comparisons[C].Streakbreaker = streakbreaker;
        HitChanceCache chances(*ws, C);
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 3000; ++i) {
                const double defence = -0.5 + i * 0.0004;
                const int rank = i % RankCount;
                const int L = i % LevelDiffCount;
                ASSERT_EQ(chances.Get(rank, L, defence), EnemyHitChance(*ws, C, rank, L, defence))
                    << i << " streakbreaker " << streakbreaker;
            }
        }
    }
}

} // namespace
} // namespace vt::test
