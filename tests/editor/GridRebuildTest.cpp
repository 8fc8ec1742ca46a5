#include "EditorFixture.h"

namespace vt::test {
namespace {

class GridRebuildTest : public EditorFixture {};

TEST_F(GridRebuildTest, FullRebuildDrawsEverythingThenTheFollowUps) {
    editor.BuildPowers(4);
    EXPECT_EQ(ws->CurrentArchetype, 4);
    ASSERT_GE(view.Calls.size(), 6u);
    EXPECT_EQ(view.Calls.front(), "Look 4");
    EXPECT_EQ(
        std::vector<std::string>(view.Calls.end() - 5, view.Calls.end()),
        (std::vector<std::string>{"Titles 4", "UpdateSettings", "MenuTidy", "SlotCounts", "AfterBuild"}));
    EXPECT_EQ(view.Count("DrawPower 1 9"), 1);
    EXPECT_EQ(view.Count("DrawSlot 3 9 6"), 1);
    EXPECT_EQ(view.Count("DrawIOSet 2 5"), 1);
    // Fiery Aura has four primary powers; the rest of the column is hidden.
    EXPECT_TRUE(view.PowerOf(1, 4).Shown);
    EXPECT_FALSE(view.PowerOf(1, 5).Shown);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(GridRebuildTest, PartialRebuilds) {
    editor.BuildPowers(4, true, false);
    EXPECT_EQ(view.Count("DrawPower 1 1"), 1);
    EXPECT_EQ(view.Count("DrawSlot 1 1 1"), 0);
    EXPECT_EQ(view.Count("Titles 4"), 0);
    view.Forget();
    editor.BuildPowers(4, false, true);
    EXPECT_EQ(view.Count("DrawPower 1 1"), 0);
    EXPECT_EQ(view.Count("DrawIOSet 1 1"), 0);
    EXPECT_EQ(view.Count("DrawSlot 1 1 1"), 1);
    EXPECT_EQ(view.Count("MenuTidy"), 0);
}

TEST_F(GridRebuildTest, TabChangeShowsTheOtherComparisonWithoutRecalculating) {
    ws->CurrentArchetype = 9;
    At(9, 2, 1).Active = true;
    editor.SelectComparison(1);
    EXPECT_EQ(ws->CurrentComparison, 2);
    EXPECT_FALSE(view.PowerOf(2, 1).On); // comparison 2's own build
    EXPECT_EQ(view.Count("Titles 9"), 1);
    EXPECT_EQ(view.Count("TrayIcon 0 1"), 1);
    EXPECT_TRUE(Requests().empty());
    editor.SelectComparison(0);
    EXPECT_TRUE(view.PowerOf(2, 1).On);
}

} // namespace
} // namespace vt::test
