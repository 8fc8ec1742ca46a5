// The advisor on small hand-made builds: a Stone Armor Tanker whose only
// powers are two Smashing resistance toggles of level 1, 10 % and 20 %, the
// first accepting resistance enhancements; a Blaster whose armours exclude
// each other; a Defender whose one toggle gives every damage type 50 %
// resistance to the main entries of its side.
#include "advisor/BuildAdvisor.h"

#include "../editor/RecordingView.h"
#include "advisor/AdviceTexts.h"
#include "editor/BuildEditor.h"
#include "editor/SelectionTray.h"
#include "engine/ATResults.h"
#include "engine/RecalcQueue.h"
#include "model/BuildLayout.h"
#include "model/EnhancePowers.h"
#include "model/Tables.h"
#include "model/Workspace.h"

#include "support/SmallPowerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vt::test {
namespace {

constexpr int C = 1;
constexpr int Entry = layout::StoneTanker;

struct Place {
    int Column = 0, Position = 0;
};

class BuildAdvisorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FillSmallPowerData(*ws, C);
        Toggle(Entry, weak).Resistance[dtSmash] = 0.10;
        Toggle(Entry, weak).Accepts[ecDAMRES] = true;
        Toggle(Entry, strong).Resistance[dtSmash] = 0.20;
        EnhancePowers(*ws, C);
        ws->CurrentComparison = C;
        editor.BuildPowers(Entry);
    }

    BuildSlotRecord& At(Place place, int entry = Entry) {
        return ws->Build[C][entry][place.Column][place.Position];
    }
    PowerRecord& Toggle(int entry, Place place) {
        PowerRecord& power = ws->Powers[C][At(place, entry).PowerIndex][Base];
        power.Recharge = 4;
        power.Activation = 1.17;
        return power;
    }

    AdviceQuestion Question(AdviceGoal goal, int entry = Entry) const {
        AdviceQuestion q;
        q.Comparison = C;
        q.Entry = entry;
        q.Goal = goal;
        q.Top = 0;
        return q;
    }
    AdviceRanking Rank(int type) { return RankChanges(*ws, ratios, Question({type})); }

    static bool Is(const Advice& advice, ChangeKind kind, Place place) {
        return advice.Change.Kind == kind && advice.Change.Column == place.Column &&
               advice.Change.Position == place.Position;
    }

    // The figures of every entry of the comparison, computed afresh.
    std::unique_ptr<Engine> Computed(bool shareSupport = false) {
        auto engine = MakeEngine(*ws, ratios);
        engine->ShareSupport = shareSupport;
        ATAllResults(*engine, C);
        return engine;
    }

    std::unique_ptr<Workspace> ws = MakeWorkspace();
    DamageRatioSettings ratios;
    RecalcQueue queue;
    RecordingView view;
    SelectionTray tray{*ws, view};
    BuildEditor editor{*ws, queue, view, tray};
    Place weak{1, 1}, strong{1, 2};
};

TEST_F(BuildAdvisorTest, TheStrongerToggleComesFirstAndOnlyGainsAreListed) {
    const AdviceRanking smash = Rank(dtSmash);
    ASSERT_GE(smash.Changes.size(), 2u);
    EXPECT_TRUE(Is(smash.Changes[0], ChangeKind::PowerOn, strong));
    EXPECT_TRUE(Is(smash.Changes[1], ChangeKind::PowerOn, weak));
    EXPECT_GT(smash.Changes[0].Gain, smash.Changes[1].Gain);
    EXPECT_NEAR(smash.Changes[0].Percent, 100 * smash.Changes[0].Gain / smash.Changes[0].Before, 1e-9);
    for (const Advice& advice : smash.Changes)
        EXPECT_GT(advice.Gain, 0) << ChangeKindText(advice.Change.Kind);

    // Nothing helps against Psionic damage: no row at all, and the window's words for it.
    const AdviceRanking psionic = Rank(dtPsionic);
    EXPECT_TRUE(psionic.Changes.empty());
    EXPECT_GT(psionic.Before.Goal, 0);
    EXPECT_EQ(NothingRaisesText({dtPsionic, 2, 3}), "No single change raises Psionic vs Boss at +3");
}

TEST_F(BuildAdvisorTest, ApplyingTheTopChangeRaisesTheFigureByExactlyItsScore) {
    At(weak).Active = true;
    EnhancePowers(*ws, C);
    const AdviceRanking ranking = Rank(dtSmash);
    ASSERT_FALSE(ranking.Changes.empty());
    const Advice& top = ranking.Changes[0];

    const TrayState held = tray.State();
    EXPECT_TRUE(ApplyChange(editor, tray, top.Change));
    EXPECT_EQ(GoalFigure(*Computed(), C, Entry, {dtSmash}), top.After);
    EXPECT_EQ(top.After - top.Before, top.Gain);
    EXPECT_EQ(tray.State(), held) << "the tray holds what it held before";
}

TEST_F(BuildAdvisorTest, ChangesTheRulesRefuseAreNeverOffered) {
    At(weak).Active = true;
    At(weak).Slots[1] = EnhSlotRecord{ecDAMRES, egSO, -3, 0, 0};
    EnhancePowers(*ws, C);
    for (const Advice& advice : Rank(dtSmash).Changes) {
        // Only resistance goes into the weak toggle, and nothing into the strong one.
        if (advice.Change.Slot != 0) {
            EXPECT_TRUE(advice.Change.Column == weak.Column && advice.Change.Position == weak.Position);
            EXPECT_EQ(advice.Change.Enhancement.Class, ecDAMRES);
        }
    }

    // A set piece the power already holds is not placed a second time.
    EnhSetRecord& set = ws->IOSets[C][11];
    set.Valid = set.IsSet = true;
    set.Class = ecDAMRES;
    set.MinLevel = 10;
    set.MaxLevel = 50;
    set.Increment = 1;
    set.Options[1].Used = set.Options[2].Used = true;
    set.Options[1].Resistance = set.Options[2].Resistance = 1;
    At(weak).Slots[1] = EnhSlotRecord{ecDAMRES, egIO, 0, 11, 1};
    EnhancePowers(*ws, C);
    AdviceQuestion q = Question({dtSmash});
    q.Tray = TraySelection{ecDAMRES, egIO, 4, 11, 2};
    bool secondPieceOffered = false;
    for (const Advice& advice : RankChanges(*ws, ratios, q).Changes) {
        const EnhSlotRecord& e = advice.Change.Enhancement;
        if (advice.Change.Kind == ChangeKind::FillSlot && e.SetIndex == 11) {
            EXPECT_NE(e.Option, 1) << "piece 1 is slotted already";
            secondPieceOffered = secondPieceOffered || e.Option == 2;
        }
    }
    EXPECT_TRUE(secondPieceOffered);
}

TEST_F(BuildAdvisorTest, NoChangeRaisesSlotsUsedAboveSlotsAvailable) {
    // Level 1: no slots earned, one free slot per power on.
    ws->Comparisons[C].PlayerLevel = 1;
    At(weak).Active = true;
    At(weak).Slots[1] = EnhSlotRecord{ecDAMRES, egSO, 0, 0, 0};
    // Switching the strong toggle on brings two filled slots and one free one.
    At(strong).Slots[1] = At(strong).Slots[2] = EnhSlotRecord{ecDAMRES, egSO, 0, 0, 0};
    EnhancePowers(*ws, C);
    AdviceRanking ranking = Rank(dtSmash);
    for (const Advice& advice : ranking.Changes) {
        EXPECT_FALSE(Is(advice, ChangeKind::PowerOn, strong)) << "Slots Used 3 of 2";
        EXPECT_NE(advice.Change.Kind, ChangeKind::FillSlot) << "Slots Used 2 of 1";
    }
    EXPECT_GE(ranking.OverBudget, 2);
    EXPECT_EQ(BudgetNote(ranking).substr(BudgetNote(ranking).find(':')),
              ": each would take Slots Used above Slots Available");

    // Already over (3 of 1): what does not raise Slots Used stays offered.
    At(strong).Slots[1] = At(strong).Slots[2] = EnhSlotRecord{};
    At(weak).Slots[1] = At(weak).Slots[2] = At(weak).Slots[3] = EnhSlotRecord{ecACC, egSO, 0, 0, 0};
    EnhancePowers(*ws, C);
    ranking = Rank(dtSmash);
    const auto offered = [&ranking](ChangeKind kind, Place place) {
        return std::any_of(ranking.Changes.begin(), ranking.Changes.end(),
                           [&](const Advice& a) { return Is(a, kind, place); });
    };
    EXPECT_TRUE(offered(ChangeKind::PowerOn, strong)) << "Slots Used stays 3, Available becomes 2";
    EXPECT_TRUE(offered(ChangeKind::ReplaceSlot, weak)) << "resistance in place of accuracy";
    EXPECT_FALSE(offered(ChangeKind::FillSlot, weak));
}

TEST_F(BuildAdvisorTest, AnExcludedArmourIsASideEffectAndTheAverageIsShownBesideTheGoal) {
    using layout::Blaster;
    const Place frozen{2, 1}, fireShield{2, 2}, temporary{2, 3};
    Toggle(Blaster, frozen).Resistance[dtCold] = 0.30;
    Toggle(Blaster, fireShield).Resistance[dtFire] = 0.30;
    Toggle(Blaster, temporary).Resistance = {0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2};
    At(temporary, Blaster).Active = true;
    EnhancePowers(*ws, C);
    editor.BuildPowers(Blaster);

    const AdviceGoal fire{dtFire, 2, 1};
    const AdviceRanking ranking = RankChanges(*ws, ratios, Question(fire, Blaster));
    const auto shield = std::find_if(ranking.Changes.begin(), ranking.Changes.end(),
                                     [&](const Advice& a) { return Is(a, ChangeKind::PowerOn, fireShield); });
    ASSERT_NE(shield, ranking.Changes.end());
    ASSERT_EQ(shield->SideEffects.size(), 1u);
    EXPECT_EQ(shield->SideEffects[0],
              (SideEffect{temporary.Column, temporary.Position, At(temporary, Blaster).PowerIndex, false}));
    EXPECT_EQ(SideEffectText(shield->SideEffects), "switches off Temporary Invulnerability");
    // Fire goes up; the average pays for the armour of every other type.
    const double averageBefore = Computed()->Results[1][C][Blaster].Sustainable[AverageType];
    EXPECT_EQ(shield->AverageBefore, averageBefore);
    EXPECT_TRUE(ApplyChange(editor, tray, shield->Change));
    const auto after = Computed();
    EXPECT_EQ(shield->AverageAfter, after->Results[1][C][Blaster].Sustainable[AverageType]);
    EXPECT_LT(shield->AverageAfter, shield->AverageBefore);
    EXPECT_EQ(shield->After, GoalFigure(*after, C, Blaster, fire));
}

// Worked out by hand: with no resistance of their own, 50 % resistance to
// every type halves what each main entry takes, so each one's figure doubles;
// the Defender's toggle is therefore worth exactly the mean of the figures of
// the entries it reaches now. The Defender reaches the two City of Heroes
// entries left in the data, not the Brute, unless support is shared.
TEST_F(BuildAdvisorTest, ASupportChangeIsScoredByTheMeanOfTheMainEntriesItReaches) {
    using layout::Defender;
    const int present[] = {layout::Blaster, layout::StoneTanker, layout::StoneBrute};
    for (int e = 1; e <= MainArchetypeCount; ++e)
        if (std::find(std::begin(present), std::end(present), e) == std::end(present))
            ws->Powers[C][ws->Build[C][e][MainColumn[e]][1].PowerIndex][Base].Unavailable = true;
    const Place aura{1, 1};
    Toggle(Defender, aura).Resistance = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    EnhancePowers(*ws, C);
    editor.BuildPowers(Defender);

    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "shared support" : "own side");
        const auto now = Computed(shared);
        std::vector<int> reached{layout::Blaster, layout::StoneTanker};
        if (shared) reached.push_back(layout::StoneBrute);
        double mean = 0, meanAverage = 0;
        for (const int e : reached) {
            mean += GoalFigure(*now, C, e, {dtFire}) / static_cast<double>(reached.size());
            meanAverage += GoalFigure(*now, C, e, {}) / static_cast<double>(reached.size());
        }
        ASSERT_GT(mean, 0);

        AdviceQuestion q = Question({dtFire}, Defender);
        q.ShareSupport = shared;
        const AdviceRanking ranking = RankChanges(*ws, ratios, q);
        EXPECT_EQ(ranking.Reach, static_cast<int>(reached.size()));
        EXPECT_NEAR(ranking.Before.Goal, mean, 1e-9 * mean);
        ASSERT_FALSE(ranking.Changes.empty());
        const Advice& top = ranking.Changes[0];
        EXPECT_TRUE(Is(top, ChangeKind::PowerOn, aura));
        EXPECT_NEAR(top.After, 2 * mean, 1e-9 * mean);
        EXPECT_NEAR(top.Percent, 100, 1e-9);
        EXPECT_NEAR(top.AverageAfter, 2 * meanAverage, 1e-9 * meanAverage);
        EXPECT_EQ(RankingSummary(ranking, Defender, {dtFire}),
                  "Defender, Fire: " + FigureText(mean) + " dps now, the mean over the " +
                      std::to_string(reached.size()) + " main entries its buffs reach");
    }
}

TEST(AdviceGoalTest, ARankNeedsALevel) {
    EXPECT_TRUE(GoalFits({AverageType, AllRanks, AllLevels}));
    EXPECT_TRUE(GoalFits({dtFire, 2, 3}));
    EXPECT_TRUE(GoalFits({dtFire, AllRanks, 0}));
    EXPECT_FALSE(GoalFits({dtFire, 1, AllLevels}));
    EXPECT_FALSE(GoalFits({dtFire, 4, 0}));
    EXPECT_FALSE(GoalFits({dtFire, 0, LevelDiffCount}));
    EXPECT_FALSE(GoalFits({AverageType + 1, AllRanks, AllLevels}));
    EXPECT_EQ(GoalText({dtFire, AllRanks, 0}), "Fire vs all ranks at +0");
    EXPECT_EQ(GoalText({}), "Average");
}

} // namespace
} // namespace vt::test
