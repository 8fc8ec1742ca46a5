#include "EditorFixture.h"

#include <set>
#include <utility>
#include <vector>

namespace vt::test {
namespace {

using Positions = std::set<std::pair<int, int>>; // (column, position)

struct ClickCase {
    const char* Name;
    int At;
    int Column;
    int Position;
    Positions OnBefore;
    Positions OnAfter;
};

class PowerClickTest : public EditorFixture, public ::testing::WithParamInterface<ClickCase> {
  protected:
    Positions ActiveOf(int at) {
        Positions on;
        for (int g = 1; g <= ColumnCount; ++g)
            for (int n = 1; n <= PositionCount; ++n)
                if (On(at, g, n)) on.insert({g, n});
        return on;
    }
};

TEST_P(PowerClickTest, SwitchesTheClickedPowerAndItsExclusions) {
    const ClickCase& test = GetParam();
    for (const auto& [g, n] : test.OnBefore) At(test.At, g, n).Active = true;
    Show(test.At);
    editor.PowerClick(test.Column, test.Position);
    EXPECT_EQ(ActiveOf(test.At), test.OnAfter);
    EXPECT_EQ(Requests(), std::deque<std::string>{" 1-" + std::to_string(test.At)});
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PowerClickTest,
    ::testing::Values(
        ClickCase{"GraniteOnGroundsTheTanker",
                  2,
                  1,
                  8,
                  {{1, 1}, {1, 2}, {1, 5}, {1, 6}, {1, 7}, {3, 1}, {3, 4}},
                  {{1, 2}, {1, 8}}},
        ClickCase{"GraniteOffStillSwitchesTheOthersOff", 2, 1, 8, {{1, 8}, {1, 1}, {3, 1}}, {}},
        ClickCase{"RootedGroundsTheTanker", 2, 1, 4, {{1, 8}, {3, 1}, {3, 4}}, {{1, 4}, {1, 8}}},
        ClickCase{"RockArmorEndsGranite", 2, 1, 1, {{1, 8}, {1, 4}}, {{1, 1}, {1, 4}}},
        ClickCase{"MineralArmorEndsGranite", 2, 1, 7, {{1, 8}}, {{1, 7}}},
        ClickCase{"HoverEndsGraniteAndRooted", 2, 3, 1, {{1, 8}, {1, 4}}, {{3, 1}}},
        ClickCase{"CombatJumpingEndsGraniteAndRooted", 2, 3, 4, {{1, 8}, {1, 4}, {3, 1}}, {{3, 1}, {3, 4}}},
        ClickCase{
            "BruteGraniteInTheSecondaryColumn", 14, 2, 8, {{2, 1}, {2, 6}, {3, 1}, {1, 1}}, {{1, 1}, {2, 8}}},
        ClickCase{"BruteHoverEndsGraniteAndRooted", 14, 3, 1, {{2, 8}, {2, 4}}, {{3, 1}}},
        ClickCase{"OtherTankersMayHoverRooted", 3, 3, 1, {{1, 4}, {1, 8}}, {{1, 4}, {1, 8}, {3, 1}}},
        ClickCase{"BlasterFirstArmourAlone",
                  1,
                  2,
                  1,
                  {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {1, 1}},
                  {{1, 1}, {2, 1}}},
        ClickCase{"BlasterThirdKeepsFourth", 1, 2, 3, {{2, 1}, {2, 4}, {2, 5}}, {{2, 3}, {2, 4}}},
        ClickCase{"BlasterFourthKeepsThird", 1, 2, 4, {{2, 3}, {2, 6}}, {{2, 3}, {2, 4}}},
        ClickCase{"BlasterSixthAlone", 1, 2, 6, {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}, {{2, 6}}},
        ClickCase{"DwarfDrainTakesTheDwarfForm",
                  13,
                  2,
                  7,
                  {{2, 1}, {2, 2}, {2, 5}, {2, 9}, {1, 4}, {1, 2}},
                  {{1, 2}, {2, 1}, {2, 6}, {2, 7}}},
        ClickCase{"DwarfDrainOffLeavesTheForm", 13, 2, 7, {{2, 6}, {2, 7}}, {{2, 6}}},
        ClickCase{"PeacebringerDwarfEndsCombatFlight",
                  12,
                  2,
                  6,
                  {{2, 7}, {2, 3}, {1, 3}, {1, 2}, {2, 1}},
                  {{1, 2}, {2, 1}, {2, 6}}},
        ClickCase{"ShieldEndsTheDwarfForms", 13, 2, 3, {{2, 6}, {2, 7}, {2, 2}}, {{2, 2}, {2, 3}}},
        ClickCase{"KheldianFirstSecondaryHasNoRule", 12, 2, 1, {{2, 6}}, {{2, 1}, {2, 6}}},
        ClickCase{"ScrapperPrimariesExcludeEachOther", 11, 1, 1, {{1, 2}, {1, 3}, {1, 5}}, {{1, 1}, {1, 5}}},
        ClickCase{"RegenerationScrapperToo", 7, 1, 2, {{1, 1}}, {{1, 2}}},
        ClickCase{"BrutePrimaryHasNoRule", 15, 1, 1, {{1, 3}}, {{1, 1}, {1, 3}}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.Name); });

class PowerSwitchTest : public EditorFixture {};

TEST_F(PowerSwitchTest, PressInTheSlotStripDoesNothing) {
    Show(2);
    editor.PowerClick(1, 1, true);
    EXPECT_FALSE(On(2, 1, 1));
    EXPECT_TRUE(view.Calls.empty());
    EXPECT_TRUE(Requests().empty());
}

TEST_F(PowerSwitchTest, ClickReEnhancesRedrawsCountsAndQueuesInThatOrder) {
    BaseAt(2, 1, 2).Recharge = 100;
    SlotAt(2, 1, 2, 1) = {ecRECRED, egSO, 0, 0, 0};
    Show(2);
    editor.PowerClick(1, 2);
    EXPECT_DOUBLE_EQ(ws->Powers[C][2][Enhanced].Recharge, 100 / 1.333);
    std::vector<std::string> expected{"DrawPower 1 2", "DrawIOSet 1 2"};
    for (int k = 1; k <= EnhSlotCount; ++k) expected.push_back("DrawSlot 1 2 " + std::to_string(k));
    expected.push_back("SlotCounts");
    EXPECT_EQ(view.Calls, expected);
    EXPECT_TRUE(view.PowerOf(1, 2).On);
    EXPECT_EQ(view.SlotsUsed, "Slots Used : 1");
}

TEST_F(PowerSwitchTest, UnchangedPowerIsRedrawnButNotReEnhanced) {
    BaseAt(2, 1, 2).Recharge = 100;
    Show(2);
    editor.SwitchPower(1, 2, false, false);
    EXPECT_EQ(ws->Powers[C][2][Enhanced].Recharge, 0);
    EXPECT_EQ(view.Count("DrawPower 1 2"), 1);
    editor.SwitchPower(1, 2, false, true);
    EXPECT_DOUBLE_EQ(ws->Powers[C][2][Enhanced].Recharge, 100);
}

TEST_F(PowerSwitchTest, HiddenSlotsAreNotRedrawn) {
    BaseAt(2, 1, 2).AcceptsNothing = true;
    Show(2);
    editor.PowerClick(1, 2);
    EXPECT_EQ(view.Count("DrawSlot 1 2 1"), 0);
    EXPECT_EQ(view.Count("DrawPower 1 2"), 1);
}

TEST_F(PowerSwitchTest, InherentAlwaysOnPowerStaysOn) {
    PowerRecord& rest = BaseAt(2, 2, 1);
    rest.Inherent = rest.AlwaysOn = true;
    rest.Recharge = 100;
    Show(2);
    EXPECT_TRUE(On(2, 2, 1)); // drawing switches it on
    editor.PowerClick(2, 1);
    EXPECT_TRUE(On(2, 2, 1));
    EXPECT_TRUE(view.PowerOf(2, 1).On);
}

TEST_F(PowerSwitchTest, PowerAboveThePlayersLevelIsDrawnOff) {
    ws->Comparisons[C].PlayerLevel = 31; // Granite Armor comes at 32
    At(2, 1, 8).Active = true;
    editor.BuildPowers(2);
    EXPECT_FALSE(view.PowerOf(1, 8).On);
    ws->Comparisons[C].PlayerLevel = 32;
    editor.BuildPowers(2, true);
    EXPECT_TRUE(view.PowerOf(1, 8).On);
}

} // namespace
} // namespace vt::test
