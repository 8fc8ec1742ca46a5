#include "EditorFixture.h"

namespace vt::test {
namespace {

class SelectionTrayTest : public EditorFixture {
  protected:
    const TraySelection& S() const { return tray.Selection(); }
    // Invention sets of one class at indices first.., options named, the
    // first marked as the reader does.
    void InventionSets(int enhClass, int first, int count, int options = 3) {
        for (int j = first; j < first + count; ++j) DefineSet(egIO, j, enhClass, options);
        ws->IOSets[C][first].FirstOfClass = true;
    }
    void Choose(int enhClass, int grade) {
        tray.TrayClick(TrayRow::Class, enhClass);
        tray.TrayClick(TrayRow::Grade, grade);
    }
};

TEST_F(SelectionTrayTest, StartsAsSingleOriginAccuracyAtPlusZero) {
    EXPECT_EQ(S(), TraySelection{});
    ws->Comparisons[C].Origin = 4;
    tray.SetupTray();
    EXPECT_EQ(view.IconOf(TrayRow::Class, 1), (TrayIconPicture{true, "SelOn", "EnhType1"}));
    EXPECT_EQ(view.IconOf(TrayRow::Class, 2), (TrayIconPicture{false, "SelOff", "EnhType2"}));
    EXPECT_EQ(view.IconOf(TrayRow::Grade, 3).Picture, "OnOrigin4EnhPower3");
    EXPECT_EQ(view.IconOf(TrayRow::Grade, 2).Picture, "OffOrigin4EnhPower2");
    EXPECT_EQ(view.IconOf(TrayRow::Grade, 5).Picture, "OffEnhPower5");
    EXPECT_EQ(view.IconOf(TrayRow::Level, 4).Picture, "OnEnhLevel4");
    EXPECT_EQ(view.LevelItem, 3);
    EXPECT_FALSE(view.SetPanelShown);
    EXPECT_FALSE(view.Panel.ListsShown);
    EXPECT_EQ(view.Count("EnhancementWindow"), 1);
    EXPECT_EQ(TrayIconHint(TrayRow::Class, 7), "ToHit Debuff|");
    EXPECT_EQ(TrayIconHint(TrayRow::Grade, 4), "Hamidon/Titan/Sewer Origin|");
    EXPECT_EQ(TrayIconHint(TrayRow::Level, 4), "");
}

TEST_F(SelectionTrayTest, ClickRedrawsOnlyTheTwoIconsThatChange) {
    tray.TrayClick(TrayRow::Level, 7);
    EXPECT_EQ(view.Calls, (std::vector<std::string>{"TrayIcon 2 4", "TrayIcon 2 7", "EnhancementWindow"}));
    EXPECT_EQ(S().TrayLevel, 7);
    EXPECT_EQ(view.LevelItem, 0);
    tray.EnhLevelChange(6); // the list's "-3"
    EXPECT_EQ(S().TrayLevel, 1);
}

TEST_F(SelectionTrayTest, ClickOnTheChosenIconKeepsTheSet) {
    InventionSets(ecRECRED, 12, 2);
    Choose(ecRECRED, egIO);
    tray.EnhanceClick(13);
    view.Forget();
    tray.TrayClick(TrayRow::Grade, egIO);
    tray.TrayClick(TrayRow::Class, ecRECRED);
    EXPECT_EQ(S().TraySet, 13);
    EXPECT_TRUE(view.Calls.empty());
}

TEST_F(SelectionTrayTest, HamidonClassChangeKeepsTheFamily) {
    for (int j : {1, 2, 11, 12}) DefineSet(egHO, j, j % 10);
    ws->HOSets[C][1].FirstOfClass = ws->HOSets[C][2].FirstOfClass = true;
    tray.TrayClick(TrayRow::Grade, egHO);
    EXPECT_EQ(S().TraySet, 1);
    EXPECT_EQ(view.Focus, 1);
    tray.EnhanceClick(11);
    EXPECT_EQ(S().TraySet, 11);
    tray.TrayClick(TrayRow::Class, ecHEAL);
    EXPECT_EQ(S().TraySet, 12);
    EXPECT_TRUE(ws->HOSets[C][12].FirstOfClass);
    EXPECT_FALSE(ws->HOSets[C][2].FirstOfClass);
    EXPECT_EQ(view.Panel.Icons[2].Picture, "HOSel2");
}

TEST_F(SelectionTrayTest, SetAndOptionComeBackAfterAnotherGrade) {
    InventionSets(ecRECRED, 12, 2);
    Choose(ecRECRED, egIO);
    tray.EnhanceClick(13);
    tray.EnhOptionChange(2);
    EXPECT_EQ(S().TrayOption, 3);
    tray.TrayClick(TrayRow::Grade, egSO);
    EXPECT_EQ(S().TraySet, 0);
    EXPECT_EQ(S().TrayOption, 0);
    tray.TrayClick(TrayRow::Grade, egIO);
    EXPECT_EQ(S().TraySet, 13);
    EXPECT_EQ(S().TrayOption, 3);
    EXPECT_EQ(view.OptionRow, 2);
    EXPECT_TRUE(view.SetPanelShown);
    // The memory is the comparison's set data.
    EXPECT_TRUE(ws->IOSets[C][13].FirstOfClass);
    EXPECT_FALSE(ws->IOSets[C][12].FirstOfClass);
    EXPECT_EQ(ws->IOSets[C][13].FirstOption, 3);
}

// A piece picked up on someone's behalf moves the choice and what the sets
// remember; putting the state back leaves no trace of it, on a later grade
// change either.
TEST_F(SelectionTrayTest, RestoreUndoesAPickUpAndTheSetsMemory) {
    InventionSets(ecRECRED, 12, 2);
    Choose(ecRECRED, egIO);
    tray.EnhOptionChange(1);
    const TrayState held = tray.State();
    ASSERT_EQ(S().TraySet, 12);
    ASSERT_EQ(S().TrayOption, 2);

    tray.PickUp(EnhSlotRecord{ecRECRED, egIO, 1, 13, 3});
    ASSERT_EQ(PlacedBy(S()), (EnhSlotRecord{ecRECRED, egIO, 1, 13, 3}));
    ASSERT_TRUE(ws->IOSets[C][13].FirstOfClass);
    ASSERT_NE(tray.State(), held);

    tray.Restore(held);
    EXPECT_EQ(tray.State(), held);
    EXPECT_TRUE(ws->IOSets[C][12].FirstOfClass);
    EXPECT_FALSE(ws->IOSets[C][13].FirstOfClass);
    EXPECT_EQ(ws->IOSets[C][12].FirstOption, 2);
    EXPECT_EQ(ws->IOSets[C][13].FirstOption, 1);
    tray.TrayClick(TrayRow::Grade, egSO);
    tray.TrayClick(TrayRow::Grade, egIO);
    EXPECT_EQ(S().TraySet, 12);
    EXPECT_EQ(S().TrayOption, 2);
}

TEST_F(SelectionTrayTest, GradeWithoutSetsLeavesNoneChosen) {
    Choose(ecFEAR, egIO);
    EXPECT_EQ(S().TraySet, 0);
    EXPECT_TRUE(view.SetPanelShown);
    EXPECT_FALSE(view.Panel.ListsShown);
    EXPECT_FALSE(view.Panel.Icons[1].Shown);
    tray.EnhOptionChange(0);
    EXPECT_EQ(S().TrayOption, 0);
}

TEST_F(SelectionTrayTest, InvalidChosenSetIsDropped) {
    InventionSets(ecRECRED, 12, 2);
    Choose(ecRECRED, egIO);
    tray.EnhanceClick(13);
    ws->IOSets[C][13].Valid = false;
    tray.BuildEnhPanel();
    EXPECT_EQ(S().TraySet, 0);
    EXPECT_EQ(view.Panel.Count, 1);
    EXPECT_EQ(view.Panel.ChosenPlace, 0);
}

struct PanelCase {
    int Sets;
    int Choose; // place
    bool Arrows, Up, Down;
    int Range, Position;
    int FifthX, FifthY;
};

class TrayPanelTest : public SelectionTrayTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(TrayPanelTest, RowsArrowsAndScroll) {
    const PanelCase& test = GetParam();
    InventionSets(ecDEFBUF, 11, test.Sets);
    Choose(ecDEFBUF, egIO);
    tray.EnhanceClick(10 + test.Choose);
    const SetPanel& p = view.Panel;
    EXPECT_EQ(p.Count, std::min(test.Sets, SetPlaces));
    EXPECT_EQ(p.ChosenPlace, test.Choose);
    EXPECT_TRUE(p.Icons[test.Choose].Chosen);
    EXPECT_EQ((std::vector<bool>{p.ArrowsShown, p.UpArrow, p.DownArrow}),
              (std::vector<bool>{test.Arrows, test.Up, test.Down}));
    EXPECT_EQ(p.ScrollRange, test.Range);
    EXPECT_EQ(p.ScrollPosition, test.Position);
    EXPECT_EQ(p.Icons[5].X, test.FifthX);
    EXPECT_EQ(p.Icons[5].Y, test.FifthY);
    EXPECT_EQ(p.Icons[1].X, 4);
}

INSTANTIATE_TEST_SUITE_P(Panels, TrayPanelTest,
                         ::testing::Values(PanelCase{5, 5, false, false, false, 32, 0, 140, 0},
                                           PanelCase{6, 1, true, false, true, 64, 0, 4, 32},
                                           PanelCase{6, 6, true, true, false, 64, 32, 4, 32},
                                           PanelCase{12, 5, true, true, true, 96, 32, 4, 32},
                                           PanelCase{14, 12, true, true, false, 96, 64, 4, 32}));

TEST_F(SelectionTrayTest, ArrowsScrollOneRowWithinTheRange) {
    InventionSets(ecDEFBUF, 11, 12);
    Choose(ecDEFBUF, egIO);
    tray.EnhDownClick();
    EXPECT_EQ(view.Panel.ScrollPosition, 32);
    EXPECT_TRUE(view.Panel.UpArrow && view.Panel.DownArrow);
    tray.EnhDownClick();
    tray.EnhDownClick();
    EXPECT_EQ(view.Panel.ScrollPosition, 64);
    EXPECT_FALSE(view.Panel.DownArrow);
    tray.EnhUpClick();
    tray.EnhUpClick();
    EXPECT_EQ(view.Panel.ScrollPosition, 0);
    EXPECT_FALSE(view.Panel.UpArrow);
}

TEST_F(SelectionTrayTest, OptionListIsFilledOncePerSet) {
    InventionSets(ecRECRED, 12, 2);
    ws->IOSets[C][12].Options[2].Unique = true;
    ws->IOSets[C][12].Options[2].Option.clear(); // unnamed: no row
    ws->IOSets[C][12].Options[3].Unique = true;
    Choose(ecRECRED, egIO);
    EXPECT_EQ(view.OptionRows, (std::vector<std::string>{"Set12.1", "Set12.3 (*)"}));
    EXPECT_EQ(S().TrayOptionMap, (std::array<int, OptionCount>{1, 3, 0, 0, 0, 0}));
    EXPECT_EQ(view.OptionListFills, 1);
    tray.EnhOptionChange(1);
    EXPECT_EQ(S().TrayOption, 3);
    EXPECT_EQ(ws->IOSets[C][12].FirstOption, 3);

    tray.BuildEnhPanel();
    tray.TrayClick(TrayRow::Level, 2);
    EXPECT_EQ(view.OptionListFills, 1);
    EXPECT_EQ(view.OptionRow, 1);
    tray.EnhanceClick(13);
    EXPECT_EQ(view.OptionListFills, 2);
    EXPECT_EQ(view.OptionRows, (std::vector<std::string>{"Set13.1", "Set13.2", "Set13.3"}));
    EXPECT_EQ(view.OptionRow, 0);
}

TEST_F(SelectionTrayTest, OptionListFollowsNewDataForTheSameSet) {
    InventionSets(ecRECRED, 12, 1);
    Choose(ecRECRED, egIO);
    ws->IOSets[C][12].Options[1].Option = "Renamed";
    tray.SetupTray();
    EXPECT_EQ(view.OptionRows, (std::vector<std::string>{"Renamed", "Set12.2", "Set12.3"}));
}

TEST_F(SelectionTrayTest, SetIconPictures) {
    InventionSets(ecRECRED, 3, 1);  // the generic recharge invention
    InventionSets(ecRECRED, 12, 1); // a named set
    Choose(ecRECRED, egIO);
    EXPECT_EQ(view.Panel.Icons[1].Picture, "EnhType3");
    EXPECT_EQ(view.Panel.Icons[2].Picture, "IOSel12");
    EXPECT_EQ(view.Panel.Icons[2].Tooltip, "Set12");
    EXPECT_EQ(view.Panel.Icons[2].Set, 12);
}

} // namespace
} // namespace vt::test
