#include "windows/EnhancementDetails.h"

#include "model/Tables.h"
#include "model/Workspace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vt::test {
namespace {

constexpr int C = 1;
constexpr int NamedSet = 12; // named invention sets come after the generic ones

class EnhancementDetailsTest : public ::testing::Test {
  protected:
    std::unique_ptr<Workspace> ws = MakeWorkspace();
    OneBased<EnhSlotRecord, EnhSlotCount> hovered{};

    EnhancementView View(EnhSlotRecord slot, bool fromSlot = true) {
        return MakeEnhancementView(*ws, C, EnhancementShown{slot, fromSlot}, hovered);
    }
    EnhOptRecord& Piece(int set, int option) {
        EnhSetRecord& s = ws->IOSets[C][set];
        s.Valid = true;
        s.MinLevel = 10;
        s.MaxLevel = 50;
        s.Options[option].Used = true;
        return s.Options[option];
    }
};

TEST_F(EnhancementDetailsTest, EmptySlotAndKey) {
    const EnhancementView empty = View({});
    EXPECT_EQ(empty.Title, "Slot - (empty)");
    EXPECT_EQ(empty.Heading, "Enhances");
    EXPECT_EQ(empty.ClientHeight, 66);
    EXPECT_FALSE(empty.LevelVisible || empty.Unique || !empty.FrameName.empty());
    EXPECT_EQ(View({}, false).Title, "Selection - (empty)");
    EXPECT_EQ(EnhancementKey({{ecHEAL, egIO, -2, 12, 3}, true}), "2,5,-2,12,3,1");
}

TEST_F(EnhancementDetailsTest, OriginGradesShowTheirBaseStrengthAndLevel) {
    ws->Comparisons[C].Origin = 3;
    const struct {
        EnhSlotRecord slot;
        int playerLevel;
        bool ed;
        std::string title, value, level, frame;
    } cases[] = {
        {{ecDEFBUF, egSO, 0},
         50,
         false,
         std::string(EnhClassNames[ecDEFBUF]) + " (Single Origin)",
         "20%",
         "Level : 50",
         "EnhSOOrigin3"},
        {{ecACC, egSO, 1},
         50,
         false,
         std::string(EnhClassNames[ecACC]) + " (Single Origin)",
         "33.3%",
         "Level : 51",
         "EnhSOOrigin3"},
        {{ecACC, egSO, -3},
         2,
         false,
         std::string(EnhClassNames[ecACC]) + " (Single Origin)",
         "33.3%",
         "Level : 1",
         "EnhSOOrigin3"},
        {{ecDAMRES, egDO, 0},
         20,
         false,
         std::string(EnhClassNames[ecDAMRES]) + " (Dual Origin)",
         "10%",
         "Level : 20",
         "EnhDOOrigin3"},
        {{ecHEAL, egTO, 0},
         20,
         false,
         std::string(EnhClassNames[ecHEAL]) + " (Training Origin)",
         "8.3%",
         "Level : 20",
         "EnhTOOrigin"},
        // Diversification puts the to-hit debuff with defence and resistance.
        {{ecTOHITDEBUFF, egSO, 0},
         50,
         true,
         std::string(EnhClassNames[ecTOHITDEBUFF]) + " (Single Origin)",
         "20%",
         "Level : 50",
         "EnhSOOrigin3"},
        {{ecTOHITDEBUFF, egSO, 0},
         50,
         false,
         std::string(EnhClassNames[ecTOHITDEBUFF]) + " (Single Origin)",
         "33.3%",
         "Level : 50",
         "EnhSOOrigin3"},
    };
    for (const auto& c : cases) {
        ws->Comparisons[C].PlayerLevel = c.playerLevel;
        ws->Comparisons[C].ED = c.ed;
        const EnhancementView view = View(c.slot);
        EXPECT_EQ(view.Title, "Slot - " + c.title);
        EXPECT_EQ(view.ColumnHeading[1], std::string(EnhClassNames[c.slot.Class])) << c.title;
        EXPECT_EQ(view.ColumnValue[1], c.value) << c.title;
        EXPECT_EQ(view.LevelText, c.level) << c.title;
        EXPECT_EQ(view.FrameName, c.frame) << c.title;
        EXPECT_EQ(view.SymbolName, "EnhType" + std::to_string(c.slot.Class));
        EXPECT_EQ(view.Heading, "Enhances");
        EXPECT_EQ(view.ClientHeight, 85);
    }
}

TEST_F(EnhancementDetailsTest, InventionValuesAreScaledByTheirTableAndPlacedByKind) {
    ws->IOSets[C][NamedSet].Name = "Luck of the Gambler";
    ws->IOSets[C][NamedSet].IsSet = true;
    const struct {
        const char* what;
        void (*setUp)(EnhOptRecord&);
        std::string heading;
        bool split;
        OneBased<std::string, EnhancementColumnCount> headings, values;
    } cases[] = {
        {"two enhancing values",
         [](EnhOptRecord& p) {
             p.Accuracy = 1.0;
             p.Recharge = 0.625;
         },
         "Enhances",
         false,
         {"", "Accuracy", "Recharge", "", ""},
         {"", "42.4%", "26.5%", "", ""}},
        {"table B",
         [](EnhOptRecord& p) { p.Defence = 1.0; },
         "Enhances",
         false,
         {"", "Defence", "", "", ""},
         {"", "25.5%", "", "", ""}},
        // Improving values stand in the right half, under their own heading.
        {"enhances and improves",
         [](EnhOptRecord& p) {
             p.Defence = 1.0;
             p.RechargeIncrease = 0.075;
         },
         "Improves",
         true,
         {"", "Defence", "", "Rech (All)", ""},
         {"", "25.5%", "", "+7.5%", ""}},
        {"to-hit debuff shown as what it does",
         [](EnhOptRecord& p) { p.ToHitDebuff = -1.0; },
         "Enhances",
         false,
         {"", "ToHit", "", "", ""},
         {"", "25.5%", "", "", ""}},
        {"to-hit buff",
         [](EnhOptRecord& p) { p.ToHitDebuff = 1.0; },
         "Enhances",
         false,
         {"", "- ToHit", "", "", ""},
         {"", "25.5%", "", "", ""}},
        {"knockback",
         [](EnhOptRecord& p) { p.Knockback = 4; },
         "Improves",
         false,
         {"", "Knockback", "", "", ""},
         {"", "Mag 4", "", "", ""}},
        {"target",
         [](EnhOptRecord& p) { p.RecoveryDebuff = 0.2; },
         "Target",
         false,
         {"", "Recovery", "", "", ""},
         {"", "-20%", "", "", ""}},
        {"chance",
         [](EnhOptRecord& p) {
             p.VillainRecharge = -0.2;
             p.Chance = 0.25;
         },
         "25% chance of causing",
         false,
         {"", "Recharge", "", "", ""},
         {"", "-20%", "", "", ""}},
        {"chance without a figure",
         [](EnhOptRecord& p) { p.Disorient = 0.5; },
         "Chance of causing",
         false,
         {"", "Disorient", "", "", ""},
         {"", "50%", "", "", ""}},
    };
    for (const auto& c : cases) {
        EnhOptRecord& piece = Piece(NamedSet, 1);
        piece = EnhOptRecord{};
        piece.Used = true;
        c.setUp(piece);
        const EnhancementView view = View({ecACC, egIO, 0, NamedSet, 1});
        EXPECT_EQ(view.Heading, c.heading) << c.what;
        EXPECT_EQ(view.SplitHeadings, c.split) << c.what;
        EXPECT_EQ(view.ColumnHeading, c.headings) << c.what;
        EXPECT_EQ(view.ColumnValue, c.values) << c.what;
    }
}

TEST_F(EnhancementDetailsTest, SetPieceTitlesLevelAndEarnedBonuses) {
    EnhSetRecord& set = ws->IOSets[C][NamedSet];
    set.Name = "Red Fortune";
    set.IsSet = true;
    set.Increment = 5;
    set.Bonuses[2].Bonus = "+1.5% Regeneration";
    set.Bonuses[3].Bonus = "+2% Defence";
    set.Bonuses[5].Bonus = "+5% Recharge";
    EnhOptRecord& piece = Piece(NamedSet, 2);
    piece.Option = "Defence/Endurance";
    piece.Unique = true;
    piece.Defence = 0.5;
    ws->Comparisons[C].PlayerLevel = 33;
    for (int k : {1, 2, 4}) {
        Piece(NamedSet, k);
        hovered[k] = {ecDEFBUF, egIO, 0, NamedSet, k};
    }
    hovered[5] = {ecDEFBUF, egSO, 0};

    const EnhancementView slot = View({ecDEFBUF, egIO, 0, NamedSet, 2});
    EXPECT_EQ(slot.Title, "Slot - Red Fortune (Set)");
    EXPECT_EQ(slot.LevelText, "Level : 30"); // on the set's steps of 5 from 10
    EXPECT_EQ(slot.FrameName, "EnhIOOrigin");
    EXPECT_EQ(slot.SymbolName, "IOSel12");
    EXPECT_TRUE(slot.Unique);
    EXPECT_TRUE(slot.SetBonusesVisible);
    EXPECT_TRUE(slot.SetBonuses[2].Earned && slot.SetBonuses[3].Earned);
    EXPECT_FALSE(slot.SetBonuses[5].Earned);
    EXPECT_FALSE(slot.SetBonuses[4].Visible || slot.SetBonuses[6].Visible);
    EXPECT_EQ(slot.ClientHeight, 16 * 5 + 88);

    // Only the pieces that earn the set's bonuses count: an emptied slot keeps
    // its last piece's set, and a piece the data leaves unused earns nothing.
    hovered[4].Class = ecNone;
    EXPECT_TRUE(View({ecDEFBUF, egIO, 0, NamedSet, 2}).SetBonuses[2].Earned);
    EXPECT_FALSE(View({ecDEFBUF, egIO, 0, NamedSet, 2}).SetBonuses[3].Earned);
    hovered[4].Class = ecDEFBUF;
    ws->IOSets[C][NamedSet].Options[4].Used = false;
    EXPECT_FALSE(View({ecDEFBUF, egIO, 0, NamedSet, 2}).SetBonuses[3].Earned);

    // The same piece as the tray's choice earns nothing.
    const EnhancementView tray = View({ecDEFBUF, egIO, 0, NamedSet, 2}, false);
    EXPECT_EQ(tray.Title, "Selection - Red Fortune (Set)");
    EXPECT_FALSE(tray.SetBonuses[2].Earned || tray.SetBonuses[3].Earned);

    // A generic invention names its class; a piece the data leaves unused is not valid.
    set.IsSet = false;
    set.Name = "Invention";
    EXPECT_EQ(View({ecDEFBUF, egIO, 0, NamedSet, 2}).Title,
              "Slot - " + std::string(EnhClassNames[ecDEFBUF]) + " (Invention)");
    EXPECT_EQ(View({ecDEFBUF, egIO, 0, NamedSet, 2}).ClientHeight, 85);
    EXPECT_EQ(View({ecDEFBUF, egIO, 0, 4, 1}).SymbolName, "EnhType4");
    piece.Used = false;
    const EnhancementView invalid = View({ecDEFBUF, egIO, 0, NamedSet, 2});
    EXPECT_EQ(invalid.Title,
              "Slot - " + std::string(EnhClassNames[ecDEFBUF]) + " (Invention) *** NOT VALID ***");
    EXPECT_FALSE(invalid.LevelVisible);
}

TEST_F(EnhancementDetailsTest, HamidonPieceShowsItsOwnValuesWithinTheSetsLevels) {
    EnhSetRecord& set = ws->HOSets[C][3];
    set.Valid = true;
    set.Name = "Nucleolus";
    set.Family = 1;
    set.MinLevel = 1;
    set.MaxLevel = 53;
    EnhOptRecord& piece = set.Options[1];
    piece.Used = true;
    piece.Option = "Exposure";
    piece.Accuracy = 0.33;
    piece.Heal = 0.33;
    ws->Comparisons[C].PlayerLevel = 50;
    const EnhancementView view = View({ecACC, egHO, 3, 3, 1});
    EXPECT_EQ(view.Title, "Slot - Exposure (Nucleolus)");
    EXPECT_EQ(view.LevelText, "Level : 53");
    EXPECT_EQ(view.SymbolName, "HOSel1");
    EXPECT_EQ(view.ColumnValue[1], "33%");
    EXPECT_EQ(view.ColumnValue[2], "33%");
    EXPECT_EQ(view.ClientHeight, 85);
}

} // namespace
} // namespace vt::test
