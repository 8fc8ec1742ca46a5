#include "model/Workspace.h"

#include "model/Tables.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(WorkspaceTest, FreshStartGivesBothComparisonsTheSameDefaults) {
    const auto ws = MakeWorkspace();
    EXPECT_EQ(ws->Comparisons[1], ws->Comparisons[2]);
    EXPECT_EQ(ws->Comparisons[1].PlayerLevel, 50);
    EXPECT_EQ(ws->Comparisons[1].Title, "(empty)");
    EXPECT_EQ(ws->CurrentComparison, 1);
    EXPECT_EQ(ws->CurrentArchetype, 1);

    auto layout = std::make_unique<BuildTable>();
    ApplyDefaultLayout(*layout);
    for (int c = 1; c <= SlotCount; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(ws->Build[c], *layout);
        EXPECT_EQ(ws->Build[c][2][1][1].PowerIndex, 1);
        EXPECT_EQ(ws->Build[c][29][3][2].PowerIndex, 306);
        for (const auto& power : ws->Powers[c])
            for (const auto& variant : power) ASSERT_EQ(variant, BlankPower);
        for (int s = 1; s <= HOSetCount; ++s) EXPECT_EQ(ws->HOSets[c][s], BlankSet);
        for (int s = 1; s <= IOSetCount; ++s) EXPECT_EQ(ws->IOSets[c][s], BlankSet);
        for (const auto& totals : ws->BonusTotals[c])
            for (double v : totals) ASSERT_EQ(v, 0.0);
    }
}

TEST(WorkspaceTest, ResetUndoesEdits) {
    const auto ws = MakeWorkspace();
    const auto fresh = MakeWorkspace();
    ws->Build[1][5][1][1].Active = true;
    ws->Build[1][5][1][1].Slots[3] = {ecDEFBUF, egSO, 0, 0, 0};
    ws->Build[2][7][2][4].PowerIndex = 0;
    ws->Powers[2][31][Enhanced].Heal = 0.5;
    ws->Comparisons[2].PlayerLevel = 12;
    ws->BonusTotals[1][3][bpRegen] = 0.25;
    ws->CurrentComparison = 2;
    ws->Reset();
    EXPECT_EQ(ws->Build, fresh->Build);
    EXPECT_EQ(ws->Powers[2][31], fresh->Powers[2][31]);
    EXPECT_EQ(ws->Comparisons, fresh->Comparisons);
    EXPECT_EQ(ws->BonusTotals, fresh->BonusTotals);
    EXPECT_EQ(ws->CurrentComparison, 1);
}

// Fills the load buffer the way a successful read of a power file would.
void FillLoadBuffer(Workspace& ws) {
    ws.Powers[LoadBuffer][1][Base].Resistance[dtSmash] = 0.3;
    ws.Powers[LoadBuffer][620][Base].Description = "Rest";
    ws.HOSets[LoadBuffer][1].Name = "Hamidon (Acc)";
    ws.HOSets[LoadBuffer][1].Valid = true;
    ws.IOSets[LoadBuffer][11].Options[2].Heal = 0.5;
    ws.HealthTable[LoadBuffer][1][50] = 1874.1;
    ws.MaxHealthTable[LoadBuffer][9][1] = 100.0;
    ws.AccuracyTable[LoadBuffer][arChillingEmbrace][4] = 0.1;
}

TEST(WorkspaceTest, CommitOfPowerDataIntoSlotTwoLeavesSlotOneAlone) {
    const auto ws = MakeWorkspace();
    const auto fresh = MakeWorkspace();
    FillLoadBuffer(*ws);
    ws->CommitPowerData(2);

    EXPECT_EQ(ws->Powers[2], ws->Powers[LoadBuffer]);
    EXPECT_EQ(ws->Powers[2][1][Base].Resistance[dtSmash], 0.3);
    EXPECT_EQ(ws->HOSets[2], ws->HOSets[LoadBuffer]);
    EXPECT_EQ(ws->IOSets[2], ws->IOSets[LoadBuffer]);
    EXPECT_EQ(ws->HealthTable[2], ws->HealthTable[LoadBuffer]);
    EXPECT_EQ(ws->MaxHealthTable[2], ws->MaxHealthTable[LoadBuffer]);
    EXPECT_EQ(ws->AccuracyTable[2], ws->AccuracyTable[LoadBuffer]);

    EXPECT_EQ(ws->Powers[1], fresh->Powers[1]);
    EXPECT_EQ(ws->HOSets[1], fresh->HOSets[1]);
    EXPECT_EQ(ws->IOSets[1], fresh->IOSets[1]);
    EXPECT_EQ(ws->HealthTable[1], fresh->HealthTable[1]);
    EXPECT_EQ(ws->MaxHealthTable[1], fresh->MaxHealthTable[1]);
    EXPECT_EQ(ws->AccuracyTable[1], fresh->AccuracyTable[1]);
    // Power data alone: the build and the scenario of slot 2 stay as they were.
    EXPECT_EQ(ws->Build[2], fresh->Build[2]);
    EXPECT_EQ(ws->Comparisons[2], fresh->Comparisons[2]);
}

TEST(WorkspaceTest, CommitOfComparisonCopiesPowerDataOnlyWhenAsked) {
    for (bool withPowerData : {false, true}) {
        SCOPED_TRACE(withPowerData);
        const auto ws = MakeWorkspace();
        const auto fresh = MakeWorkspace();
        FillLoadBuffer(*ws);
        ws->Comparisons[LoadBuffer].Title = "Loaded";
        ws->Build[LoadBuffer][3][1][2].Active = true;
        ws->CommitComparison(1, withPowerData);

        EXPECT_EQ(ws->Comparisons[1].Title, "Loaded");
        EXPECT_TRUE(ws->Build[1][3][1][2].Active);
        EXPECT_EQ(ws->Powers[1] == ws->Powers[LoadBuffer], withPowerData);
        EXPECT_EQ(ws->HOSets[1] == ws->HOSets[LoadBuffer], withPowerData);
        EXPECT_EQ(ws->AccuracyTable[1] == ws->AccuracyTable[LoadBuffer], withPowerData);
        EXPECT_EQ(ws->Comparisons[2], fresh->Comparisons[2]);
        EXPECT_EQ(ws->Build[2], fresh->Build[2]);
        EXPECT_EQ(ws->Powers[2], fresh->Powers[2]);
    }
}

TEST(WorkspaceTest, ReleasedLoadBufferReadsBlankAndFillsAgain) {
    const auto ws = MakeWorkspace();
    const auto fresh = MakeWorkspace();
    FillLoadBuffer(*ws);
    ws->Comparisons[LoadBuffer].Title = "Loaded";
    ws->Build[LoadBuffer][3][1][2].Active = true;
    ws->ReleasePowerData(LoadBuffer);

    const Workspace& released = *ws;
    const Workspace copy = *ws;
    for (const Workspace* w : {&released, &copy}) {
        EXPECT_EQ(w->Powers, fresh->Powers);
        EXPECT_EQ(w->HOSets, fresh->HOSets);
        EXPECT_EQ(w->IOSets, fresh->IOSets);
        EXPECT_EQ(w->HealthTable, fresh->HealthTable);
        EXPECT_EQ(w->MaxHealthTable, fresh->MaxHealthTable);
        EXPECT_EQ(w->AccuracyTable, fresh->AccuracyTable);
        // What a file read leaves for the next one stays.
        EXPECT_EQ(w->Comparisons[LoadBuffer].Title, "Loaded");
        EXPECT_TRUE(w->Build[LoadBuffer][3][1][2].Active);
    }

    FillLoadBuffer(*ws);
    ws->CommitPowerData(2);
    EXPECT_EQ(ws->Powers[2][1][Base].Resistance[dtSmash], 0.3);
    EXPECT_EQ(ws->Powers[2][620][Base].Description, "Rest");
    EXPECT_EQ(ws->IOSets[2][11].Options[2].Heal, 0.5);
    EXPECT_EQ(ws->Powers[2][2], fresh->Powers[2][2]);
}

} // namespace
} // namespace vt
