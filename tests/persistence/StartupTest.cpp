#include "persistence/Startup.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <memory>

namespace vt {
namespace {

constexpr int HoverBlaster = 361;

class StartupTest : public ::testing::Test {
  protected:
    test::TempDir folder; // the program folder
    std::unique_ptr<Workspace> ws = MakeWorkspace();
    Preferences prefs;

    void SetUp() override { test::CopyFixture(folder, "powers.cohpwr"); }
    int Start() { return LoadStartupComparisons(*ws, prefs, folder.path()); }
};

TEST_F(StartupTest, FirstStartOpensBothDefaultComparisonsFromTheProgramFolder) {
    test::CopyFixture(folder, "handwritten.cohset", "I11 Default.cohset");
    test::WriteText(folder / "I10 Default.cohset", "[Header]\nTitle=Second\n[Blaster]\nHover Active=1\n");
    ASSERT_TRUE(LoadPreferences(folder / "System.cohini", prefs));

    EXPECT_EQ(Start(), 2);
    EXPECT_EQ(ws->CurrentComparison, 1);
    EXPECT_EQ(ws->Comparisons[1].Title, "Hand Written");
    EXPECT_EQ(ws->Comparisons[1].FileName, (folder / "I11 Default.cohset").string());
    EXPECT_DOUBLE_EQ(ws->Powers[1][HoverBlaster][Base].PositionDefence[ptMelee], 0.025);
    // The enhanced values are worked out at once.
    EXPECT_GT(ws->Powers[1][HoverBlaster][Enhanced].Recharge, 0);

    // The second file names no power file: it takes what the load buffer holds.
    EXPECT_EQ(ws->Comparisons[2].Title, "Second");
    EXPECT_EQ(ws->Comparisons[2].PowerFileTitle, "Fixture Powers");
    for (int p = 0; p <= PowerCount; ++p) EXPECT_EQ(ws->Powers[2][p][Base], ws->Powers[1][p][Base]) << p;
    EXPECT_GT(ws->Powers[2][HoverBlaster][Enhanced].Recharge, 0);
    EXPECT_TRUE(ws->Build[2][1][3][1].Active);

    // Nothing reads the load buffer's power data again before a power file
    // read resets it: it is let go.
    const auto fresh = MakeWorkspace();
    EXPECT_EQ(ws->Powers[LoadBuffer], fresh->Powers[LoadBuffer]);
    EXPECT_EQ(ws->IOSets[LoadBuffer], fresh->IOSets[LoadBuffer]);
}

TEST_F(StartupTest, MissingOrInvalidFileLeavesItsComparisonEmpty) {
    test::CopyFixture(folder, "handwritten.cohset", "mine.cohset");
    test::WriteText(folder / "broken.cohset", "[Header]\nTitle=Broken\n[Blaster]\nHover Slots=acc(S0)\n");
    for (const char* second : {"absent.cohset", "broken.cohset", ""}) {
        ws = MakeWorkspace();
        prefs.ComparisonFiles[1] = second;
        prefs.ComparisonFiles[2] = "mine.cohset";
        EXPECT_EQ(Start(), 1) << second;
        EXPECT_EQ(ws->Comparisons[1], ComparisonRecord{}) << second;
        EXPECT_DOUBLE_EQ(ws->Powers[1][HoverBlaster][Base].PositionDefence[ptMelee], 0) << second;
        EXPECT_EQ(ws->Comparisons[2].Title, "Hand Written") << second;
        EXPECT_EQ(ws->CurrentComparison, 1);
    }
}

} // namespace
} // namespace vt
