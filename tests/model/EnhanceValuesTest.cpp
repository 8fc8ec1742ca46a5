#include "model/EnhanceValues.h"

#include "BuildFixture.h"

#include <climits>
#include <vector>

namespace vt::test {
namespace {

class EnhanceValuesTest : public BuildFixture {
  protected:
    double Strength(int enhClass) { return SlottedStrength(*ws, C, At(RestPower), enhClass); }
};

struct OriginCase {
    int enhClass, grade, level, playerLevel;
    bool ed;
    double expected;
};

TEST_F(EnhanceValuesTest, OriginStrengthByGradeScheduleAndRelativeLevel) {
    const OriginCase cases[] = {
        {ecACC, egTO, 0, 50, false, 0.083},
        {ecACC, egDO, 0, 50, false, 0.167},
        {ecACC, egSO, 0, 50, false, 0.333},
        {ecACC, egSO, 3, 50, false, 0.38295},
        {ecACC, egSO, -3, 50, false, 0.2331},
        {ecACC, egSO, -3, 1, false, 0.333},         // lifted to level 1: r = 0
        {ecACC, egSO, -3, 2, false, 0.333 * 0.9},   // lifted to level 1: r = -1
        {ecTOHITDEBUFF, egSO, 0, 50, false, 0.333}, // schedule A without diversification
        {ecTOHITDEBUFF, egSO, 0, 50, true, 0.2},
        {ecDEFBUF, egSO, 0, 50, false, 0.2},
        {ecDEFBUF, egTO, 0, 50, true, 0.05},
        {ecDAMRES, egDO, 0, 50, false, 0.1},
        {ecHEAL, egSO, 0, 50, false, 0.333},
        {EnhRegen, egSO, 0, 50, false, 0.333}, // regeneration counts heal enhancements
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << "class " << tc.enhClass << " grade " << tc.grade << " level "
                                        << tc.level << " player " << tc.playerLevel << " ED " << tc.ed);
        Comparison().PlayerLevel = tc.playerLevel;
        Comparison().ED = tc.ed;
        Slot(RestPower, 1, tc.enhClass == EnhRegen ? ecHEAL : tc.enhClass, tc.grade, tc.level);
        EXPECT_DOUBLE_EQ(Strength(tc.enhClass), tc.expected);
    }
}

TEST_F(EnhanceValuesTest, OnlySlotsOfTheClassCount) {
    Slot(RestPower, 1, ecACC, egSO);
    Slot(RestPower, 2, ecRECRED, egSO);
    Slot(RestPower, 3, ecACC, egDO);
    Slot(RestPower, 4, ecACC, 9); // unknown grade
    EXPECT_DOUBLE_EQ(Strength(ecACC), 0.333 + 0.167);
    EXPECT_DOUBLE_EQ(Strength(ecRECRED), 0.333);
    EXPECT_DOUBLE_EQ(Strength(ecDEFBUF), 0.0);
}

TEST_F(EnhanceValuesTest, ThreeSingleOriginsWithAndWithoutDiversification) {
    for (int k = 1; k <= 3; ++k) Slot(RestPower, k, ecACC, egSO);
    EXPECT_DOUBLE_EQ(Strength(ecACC), 0.999);
    Comparison().ED = true;
    EXPECT_DOUBLE_EQ(Strength(ecACC), 0.9493);

    for (int k = 1; k <= 3; ++k) Slot(RestPower, k, ecDEFBUF, egSO);
    EXPECT_DOUBLE_EQ(Strength(ecDEFBUF), 0.56);
}

struct CurveCase {
    double t, expected;
};

TEST(DiversifyTest, ScheduleAAtAndAroundItsThresholds) {
    const CurveCase cases[] = {{0.5, 0.5},    {0.7, 0.7},  {0.8, 0.79}, {0.9, 0.88},
                               {0.95, 0.915}, {1.0, 0.95}, {1.2, 0.98}, {0.0, 0.0}};
    for (const auto& tc : cases) EXPECT_DOUBLE_EQ(Diversify(tc.t, Schedule::A), tc.expected) << "t " << tc.t;
}

TEST(DiversifyTest, ScheduleBAtAndAroundItsThresholds) {
    const CurveCase cases[] = {{0.3, 0.3},    {0.4, 0.4},  {0.45, 0.445}, {0.5, 0.49},
                               {0.55, 0.525}, {0.6, 0.56}, {0.8, 0.59}};
    for (const auto& tc : cases) EXPECT_DOUBLE_EQ(Diversify(tc.t, Schedule::B), tc.expected) << "t " << tc.t;
}

TEST(IOTableTest, SamplesAndClampingOutsideTheTable) {
    struct Case {
        long long level;
        double a, b;
    };
    const Case cases[] = {{10, 0.117, 0.07},  {25, 0.32, 0.192},        {50, 0.424, 0.255},
                          {53, 0.435, 0.261}, {9, 0.117, 0.07},         {1, 0.117, 0.07},
                          {54, 0.435, 0.261}, {LLONG_MIN, 0.117, 0.07}, {LLONG_MAX, 0.435, 0.261}};
    for (const auto& tc : cases) {
        EXPECT_DOUBLE_EQ(IOStrength(tc.level, Schedule::A), tc.a) << "level " << tc.level;
        EXPECT_DOUBLE_EQ(IOStrength(tc.level, Schedule::B), tc.b) << "level " << tc.level;
    }
}

TEST_F(EnhanceValuesTest, InventionPieceScaledByItsClassTable) {
    EnhSetRecord& set = IOSet(11, true);
    EnhOptRecord& piece = set.Options[1];
    piece.Accuracy = 1.0;
    piece.Recharge = 0.625;
    piece.Defence = 0.5;
    piece.ToHitDebuff = -1.0; // a debuff share below 0 gives nothing
    piece.Mez = 0.25;
    piece.Fear = 0.25;
    piece.Heal = 0.5;
    // An IO counts for every class it carries, whatever the slot's own class.
    Slot(RestPower, 1, ecACC, egIO, 0, 11, 1);

    EXPECT_DOUBLE_EQ(Strength(ecACC), 0.424);
    EXPECT_DOUBLE_EQ(Strength(ecRECRED), 0.625 * 0.424);
    EXPECT_DOUBLE_EQ(Strength(ecDEFBUF), 0.5 * 0.255);
    EXPECT_DOUBLE_EQ(Strength(ecTOHITDEBUFF), 0.0);
    EXPECT_DOUBLE_EQ(Strength(ecFEAR), 0.5 * 0.424);
    EXPECT_DOUBLE_EQ(Strength(EnhRegen), 0.5 * 0.424);
    piece.Defence = -0.5;
    EXPECT_DOUBLE_EQ(Strength(ecDEFBUF), 0.0);
}

struct LevelCase {
    const char* what;
    int playerLevel, slotLevel, minLevel, maxLevel, increment;
    long long expectedLevel;
    double expectedStrength;
};

class EnhancementLevelTest : public EnhanceValuesTest {
  protected:
    // Slots piece 1 of HO set 1 or IO set 11 at each case's level.
    void Check(const std::vector<LevelCase>& cases, EnhSetRecord& set, int grade) {
        for (const auto& tc : cases) {
            SCOPED_TRACE(tc.what);
            Comparison().PlayerLevel = tc.playerLevel;
            set.MinLevel = tc.minLevel;
            set.MaxLevel = tc.maxLevel;
            set.Increment = tc.increment;
            Slot(RestPower, 1, ecACC, grade, tc.slotLevel, grade == egHO ? 1 : 11, 1);
            EXPECT_EQ(EnhancementLevel(set, tc.playerLevel, tc.slotLevel), tc.expectedLevel);
            EXPECT_DOUBLE_EQ(Strength(ecACC), tc.expectedStrength);
        }
    }
};

TEST_F(EnhancementLevelTest, InventionLimitsStepsAndTheThreeLevelRule) {
    EnhSetRecord& set = IOSet(11, true);
    set.Options[1].Accuracy = 1.0;
    Check({{"at the player's level", 50, 0, 10, 50, 1, 50, 0.424},
           {"capped at the set's top level", 50, 3, 10, 50, 1, 50, 0.424},
           {"three above the player", 20, 3, 10, 50, 1, 23, 0.295},
           {"four above the player", 20, 4, 10, 50, 1, 24, 0.0},
           {"far below keeps its table value", 50, -40, 10, 50, 1, 10, 0.117},
           {"the set's lowest level out of reach", 30, 0, 35, 50, 1, 35, 0.0},
           {"lowered onto the steps 10, 15, ..", 50, -3, 10, 50, 5, 45, 0.405},
           {"increment 0 means no steps", 50, -3, 10, 50, 0, 47, 0.412},
           {"negative increment means no steps", 50, -3, 10, 50, -5, 47, 0.412},
           {"below the table reads its first level", 5, 0, 1, 50, 1, 5, 0.117},
           {"lifted to level 1", 1, -3, 1, 50, 1, 1, 0.117}},
          set, egIO);
}

TEST_F(EnhancementLevelTest, HamidonStrengthAndItsLevelWindow) {
    EnhSetRecord& set = HOSet(1);
    set.Options[1].Accuracy = 0.5;
    Check({{"at the player's level", 50, 0, 1, 53, 1, 50, 0.5},
           {"three above", 50, 3, 1, 53, 1, 53, 0.5 * 1.15},
           {"capped at the set's top level", 50, 3, 1, 50, 1, 50, 0.5},
           {"three below", 50, -3, 1, 53, 1, 47, 0.5 * 0.7},
           {"four below", 50, -4, 1, 53, 1, 46, 0.0},
           {"the set's lowest level out of reach", 40, 0, 45, 53, 1, 45, 0.0}},
          set, egHO);
}

TEST_F(EnhanceValuesTest, PiecesThatDoNotExistContributeNothing) {
    IOSet(11, true).Options[1].Accuracy = 1.0;
    HOSet(1).Options[1].Accuracy = 1.0;
    const EnhSlotRecord slots[] = {
        {ecACC, egIO, 0, 0, 1},  {ecACC, egIO, 0, 41, 1}, {ecACC, egIO, 0, -7, 1}, {ecACC, egIO, 0, 11, 0},
        {ecACC, egIO, 0, 11, 7}, {ecACC, egIO, 0, 11, 2}, // option 2 has no Accuracy share
        {ecACC, egIO, 0, 12, 1},                          // set 12 is not valid
        {ecACC, egHO, 0, 31, 1}, {ecACC, egHO, 0, 1, 2},  // HO piece 2 is not used
    };
    for (const auto& slot : slots) {
        At(RestPower).Slots[1] = slot;
        EXPECT_DOUBLE_EQ(Strength(ecACC), 0.0)
            << "grade " << slot.Grade << " set " << slot.SetIndex << " option " << slot.Option;
    }
    ws->IOSets[C][11].Options[1].Used = false;
    At(RestPower).Slots[1] = {ecACC, egIO, 0, 11, 1};
    EXPECT_DOUBLE_EQ(Strength(ecACC), 0.0);
}

} // namespace
} // namespace vt::test
