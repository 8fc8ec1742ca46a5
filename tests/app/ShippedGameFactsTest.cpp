// A few facts of the shipped power data that public game sources pin down and
// that a slip in tools/make_game_data.py would break: the hit-point formula,
// values from before a later rework, and the +4 column of the accuracy table.
#include "model/PowerFileReader.h"
#include "model/Tables.h"
#include "model/Workspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace vt::test {
namespace {

const std::filesystem::path DataFolder = std::filesystem::path(VELTRANE_SOURCE_DIR) / "data";

class ShippedGameFactsTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        ws = MakeWorkspace();
        PowerFileHeader header;
        std::string error;
        ASSERT_EQ(ReadPowerFile(*ws, DataFolder / GetParam(), header, error), lrLoaded) << error;
    }

    const PowerRecord& Power(std::string_view name) const {
        for (int i = 1; i <= PowerCount; ++i)
            if (PowerNames()[i] == name) return ws->Powers[LoadBuffer][i][Base];
        ADD_FAILURE() << "no power named " << name;
        return BlankPower;
    }

    std::unique_ptr<Workspace> ws;
};

int ClassIndex(std::string_view word) {
    for (int k = 1; k <= ClassCount; ++k)
        if (ClassNames[k] == word) return k;
    return 0;
}

// ((factor - 1) x LevelMod + 1) x LevelHP, and the cap with 1.5 x LevelHP: the
// reference values are the game's own, shown to one decimal.
TEST_P(ShippedGameFactsTest, HitPointsFollowTheLevelTableAndClassFactors) {
    struct Case {
        const char* word;
        int level;
        double base, cap;
    } cases[] = {
        {"Tanker", 1, 115.0, 180.0},   {"Tanker", 5, 176.7, 279.9},      {"Tanker", 10, 309.8, 506.9},
        {"Tanker", 20, 786.4, 1348.0}, {"Tanker", 50, 1874.1, 3212.7},   {"Scrapper", 10, 253.5, 0},
        {"Blaster", 10, 239.4, 0},     {"Kheldian", 30, 729.1, 0},       {"Kheldian", 50, 1070.9, 2409.5},
        {"Brute", 50, 1499.3, 3212.7}, {"Defender", 50, 1017.4, 1606.3},
    };
    for (const Case& c : cases) {
        const int k = ClassIndex(c.word);
        ASSERT_NE(k, 0) << c.word;
        EXPECT_NEAR(ws->HealthTable[LoadBuffer][k][c.level], c.base, 0.05) << c.word << " " << c.level;
        if (c.cap != 0) {
            EXPECT_NEAR(ws->MaxHealthTable[LoadBuffer][k][c.level], c.cap, 0.05) << c.word << " " << c.level;
        }
    }
}

TEST_P(ShippedGameFactsTest, InvulnerabilityHasItsValuesFromBeforeTheRework) {
    EXPECT_DOUBLE_EQ(Power("Resist Physical Damage (Tanker)").Resistance[dtSmash], 0.075);
    EXPECT_DOUBLE_EQ(Power("Resist Physical Damage (Scrapper)").Resistance[dtLethal], 0.05625);
    // The defence penalty is the same for every archetype and takes no enhancement.
    for (const char* name : {"Unyielding (Tanker)", "Unyielding (Brute)"}) {
        const PowerRecord& unyielding = Power(name);
        EXPECT_DOUBLE_EQ(unyielding.Defence[dtSmash], -0.05) << name;
        EXPECT_DOUBLE_EQ(unyielding.PositionDefence[0], -0.05) << name;
        EXPECT_FALSE(unyielding.DefenceEnhanceable) << name;
    }
    const PowerRecord& invincibility = Power("Invincibility (Tanker)");
    EXPECT_GT(invincibility.Defence[dtFire], invincibility.DPVDefence[dtFire]);
    EXPECT_EQ(invincibility.DPVDefence[dtPsionic], 0);
    // Only half of Dull Pain's hit-point buff takes enhancement.
    EXPECT_DOUBLE_EQ(Power("Dull Pain (Tanker)").HealthEnhanceable, 0.2);
    EXPECT_DOUBLE_EQ(Power("Dull Pain (Scrapper)").Recharge, 360);
}

// What the rework left alone has the later data's shape: Tough Hide defends
// against every type but Psionic and no position, Unstoppable resists every
// type but Psionic.
TEST_P(ShippedGameFactsTest, InvulnerabilityLeavesPsionicUncovered) {
    const PowerRecord& toughHide = Power("Tough Hide (Tanker)");
    EXPECT_DOUBLE_EQ(toughHide.Defence[dtNEnergy], 0.05);
    EXPECT_EQ(toughHide.Defence[dtPsionic], 0);
    for (double position : toughHide.PositionDefence) EXPECT_EQ(position, 0);
    const PowerRecord& unstoppable = Power("Unstoppable (Tanker)");
    EXPECT_DOUBLE_EQ(unstoppable.Resistance[dtToxic], 0.7);
    EXPECT_EQ(unstoppable.Resistance[dtPsionic], 0);
}

// Willpower's Heightened Senses defends against the four elemental types and
// only a little against Smashing and Lethal, with nothing for Psionic or any
// position; Strength of Will resists Smashing and Lethal twice as much as the
// rest.
TEST_P(ShippedGameFactsTest, WillpowerDefendsAndResistsByDamageType) {
    const PowerRecord& senses = Power("Heightened Senses (Tanker)");
    EXPECT_NEAR(senses.Defence[dtFire], 0.13, 1e-12);
    EXPECT_NEAR(senses.Defence[dtNEnergy], 0.13, 1e-12);
    EXPECT_NEAR(senses.Defence[dtSmash], 0.033, 1e-12);
    EXPECT_EQ(senses.Defence[dtPsionic], 0);
    for (double position : senses.PositionDefence) EXPECT_EQ(position, 0);
    const PowerRecord& will = Power("Strength Of Will (Scrapper)");
    EXPECT_DOUBLE_EQ(will.Resistance[dtLethal], 0.1875);
    EXPECT_DOUBLE_EQ(will.Resistance[dtPsionic], 0.09375);
    EXPECT_DOUBLE_EQ(will.Resistance[dtToxic], 0.09375);
}

TEST_P(ShippedGameFactsTest, EnemiesFourLevelsUpAreDebuffedAtTheirRate) {
    EXPECT_DOUBLE_EQ(ws->AccuracyTable[LoadBuffer][arChillingEmbrace][4], 0.48);
    EXPECT_DOUBLE_EQ(ws->AccuracyTable[LoadBuffer][arPlayerToHit][4], 0.39);
}

TEST_P(ShippedGameFactsTest, TypedDefenceBonusesCoverOneDamageType) {
    for (int i = 1; i <= IOSetCount; ++i) {
        const EnhSetRecord& set = ws->IOSets[LoadBuffer][i];
        for (int b = 2; b <= 6; ++b) {
            int typed = 0;
            for (double value : set.Bonuses[b].Defence) typed += value != 0;
            EXPECT_LE(typed, 1) << IOSetNames[i] << " bonus " << b;
        }
    }
}

// Hamidon pieces are worth a single-origin enhancement per aspect; the Titan
// and Hydra trial pieces a quarter less, and they come at levels 40-43.
TEST_P(ShippedGameFactsTest, HamidonTypePiecesHaveTheirFamilysStrengthAndLevels) {
    struct Case {
        int set;
        double defence, endurance;
        int minLevel, maxLevel;
    } cases[] = {{4, 0.2, 0.333, 50, 53}, {14, 0.15, 0.25, 40, 43}, {24, 0.15, 0.25, 40, 43}};
    for (const Case& c : cases) {
        const EnhSetRecord& set = ws->HOSets[LoadBuffer][c.set];
        EXPECT_DOUBLE_EQ(set.Options[1].Defence, c.defence) << HOSetNames[c.set];
        EXPECT_DOUBLE_EQ(set.Options[1].Endurance, c.endurance) << HOSetNames[c.set];
        EXPECT_EQ(set.MinLevel, c.minLevel) << HOSetNames[c.set];
        EXPECT_EQ(set.MaxLevel, c.maxLevel) << HOSetNames[c.set];
    }
}

// An invention piece's aspects share the invention strength: two aspects 62.5 %
// each, three 50 %.
TEST_P(ShippedGameFactsTest, InventionPiecesShareTheirStrengthByAspectCount) {
    const EnhSetRecord& triage = ws->IOSets[LoadBuffer][11];
    EXPECT_DOUBLE_EQ(triage.Options[1].Heal, 1.0);
    EXPECT_DOUBLE_EQ(triage.Options[2].Heal, 0.625);
    EXPECT_DOUBLE_EQ(triage.Options[2].Endurance, 0.625);
    EXPECT_DOUBLE_EQ(triage.Options[5].Recharge, 0.5);
}

// The Warshade's Penumbral Shield is the Fire and Cold shield, Twilight Shield
// the Energy one; Parry guards melee and Lethal attacks, not Smashing.
TEST_P(ShippedGameFactsTest, ShieldsAndParryCoverTheGamesDamageTypes) {
    const PowerRecord& penumbral = Power("Penumbral Shield");
    EXPECT_GT(penumbral.Resistance[dtFire], 0);
    EXPECT_EQ(penumbral.Resistance[dtEnergy], 0);
    const PowerRecord& twilight = Power("Twilight Shield");
    EXPECT_GT(twilight.Resistance[dtNEnergy], 0);
    EXPECT_EQ(twilight.Resistance[dtCold], 0);
    const PowerRecord& parry = Power("Parry");
    EXPECT_GT(parry.Defence[dtLethal], 0);
    EXPECT_EQ(parry.Defence[dtSmash], 0);
}

INSTANTIATE_TEST_SUITE_P(Releases, ShippedGameFactsTest, ::testing::Values("I11.cohpwr", "I10.cohpwr"),
                         [](const auto& info) { return std::string(info.param).substr(0, 3); });

} // namespace
} // namespace vt::test
