// The planner on the shipped default comparisons (a support entry among them,
// scored over the main entries it reaches) and on builds made from them
// by random clicks: the plan never falls below "What next?"'s best change
// applied until none gains, its steps are accepted clicks that give its
// figures, and the plan does not depend on the number of threads.
#include "PlanReplay.h"

#include "editor/SilentEditorView.h"
#include "persistence/Preferences.h"
#include "persistence/Startup.h"
#include "planner/PlanTrial.h"

#include <gtest/gtest.h>

#include <random>

namespace vt::test {
namespace {

class PlanShippedTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(LoadStartupComparisons(*ws, prefs, VELTRANE_SOURCE_DIR "/data"), 2); }

    PlanQuestion Question(int entry) const {
        PlanQuestion q;
        q.Comparison = 1;
        q.Entry = entry;
        q.Restarts = 4;
        q.Seconds = 120;
        return q;
    }

    // The entry after random clicks: powers switched and slots filled with
    // single origin enhancements of classes the power accepts, as the rules allow.
    void Scramble(int entry, unsigned seed) {
        ws->CurrentComparison = 1;
        SilentEditorView view;
        RecalcQueue queue;
        SelectionTray tray(*ws, view);
        BuildEditor editor(*ws, queue, view, tray);
        editor.BuildPowers(entry);
        std::mt19937 rng(seed);
        for (int i = 0; i < 40; ++i) {
            const int g = 1 + static_cast<int>(rng() % ColumnCount);
            const int n = 1 + static_cast<int>(rng() % PositionCount);
            if (!editor.Available().Power[g][n]) continue;
            if (rng() % 4 == 0) {
                editor.PowerClick(g, n);
                continue;
            }
            const int k = 1 + static_cast<int>(rng() % EnhSlotCount);
            tray.PickUp(EnhSlotRecord{1 + static_cast<int>(rng() % EnhClassCount), egSO, 0, 0, 0});
            editor.SlotClick(g, n, k);
        }
    }

    void ExpectAtLeastGreedy(const PlanQuestion& q) {
        PlanControl control;
        const Plan plan = MakePlan(*ws, prefs.Ratios, q, control);
        const Replayed replayed = Replay(*ws, prefs.Ratios, q, plan);
        EXPECT_TRUE(plan.Complete);
        EXPECT_TRUE(replayed.Legal);
        EXPECT_EQ(replayed.Goal, plan.After);
        EXPECT_EQ(replayed.Average, plan.AverageAfter);
        EXPECT_GE(plan.After, Greedy(*ws, prefs.Ratios, q));
    }

    std::unique_ptr<Workspace> ws = MakeWorkspace();
    Preferences prefs;
};

TEST_F(PlanShippedTest, NeverBelowWhatNextRepeatedOnTheDefaultsAndOnScrambledBuilds) {
    for (const int entry : {1, 5, 8, 26, 27}) {
        SCOPED_TRACE(entry);
        ExpectAtLeastGreedy(Question(entry));
    }
    for (const unsigned seed : {3u, 4u}) {
        const int entry = seed == 3 ? 14 : 20;
        SetUp();
        Scramble(entry, seed);
        SCOPED_TRACE(testing::Message() << "scrambled " << entry);
        PlanQuestion q = Question(entry);
        q.Goal = AdviceGoal{dtFire, 2, 1}; // bosses at +1
        ExpectAtLeastGreedy(q);
    }
}

TEST_F(PlanShippedTest, TheSameSeedAndRestartsGiveTheSamePlanOnOneThreadOrMany) {
    PlanQuestion q = Question(8);
    q.Restarts = 3;
    q.Seed = 11;
    q.Threads = 1;
    PlanControl one;
    const Plan single = MakePlan(*ws, prefs.Ratios, q, one);
    q.Threads = 3;
    PlanControl many;
    const Plan threaded = MakePlan(*ws, prefs.Ratios, q, many);
    EXPECT_EQ(single.After, threaded.After);
    EXPECT_EQ(single.Evaluations, threaded.Evaluations);
    ASSERT_EQ(single.Steps.size(), threaded.Steps.size());
    for (std::size_t i = 0; i < single.Steps.size(); ++i)
        EXPECT_EQ(single.Steps[i].Change, threaded.Steps[i].Change) << i;
}

// A trial keeps hit chances and factors from one build to the next; each
// build it scores must still give exactly what a fresh engine gives for it.
TEST_F(PlanShippedTest, TrialScoresAreThoseOfAFreshComputationOfTheSameBuild) {
    // Invulnerability Tanker (defence that grows with the enemies around), Dark
    // Armor Scrapper (a fear aura), Defender (a support entry).
    for (const int entry : {5, 8, 27}) {
        for (const AdviceGoal& goal : {AdviceGoal{}, AdviceGoal{dtLethal, 2, 2}}) {
            SCOPED_TRACE(testing::Message() << "entry " << entry << " " << GoalText(goal));
            PlanQuestion q = Question(entry);
            q.Goal = goal;
            PlanTrial trial(*ws, prefs.Ratios, q);
            const PlanTrial::State start = trial.Save();
            std::mt19937 rng(static_cast<unsigned>(entry));
            int scored = 0;
            for (int i = 0; i < 400 && scored < 60; ++i) {
                const int g = 1 + static_cast<int>(rng() % ColumnCount);
                const int n = 1 + static_cast<int>(rng() % PositionCount);
                if (!trial.Available().Power[g][n]) continue;
                const BuildSlotRecord& power = trial.Build()[g][n];
                const int k = 1 + static_cast<int>(rng() % EnhSlotCount);
                BuildChange change{
                    power.Slots[k].Class == ecNone ? ChangeKind::FillSlot : ChangeKind::ReplaceSlot, g, n, k,
                    EnhSlotRecord{1 + static_cast<int>(rng() % EnhClassCount), egSO, 0, 0, 0}};
                if (rng() % 5 == 0)
                    change = BuildChange{power.Active ? ChangeKind::PowerOff : ChangeKind::PowerOn, g, n};
                if (!trial.Apply(change)) {
                    trial.Restore(start);
                    continue;
                }
                const BuildScore score = trial.Score();
                ASSERT_EQ(score.Goal, Figure(trial.Model(), prefs.Ratios, q, goal)) << "build " << scored;
                ASSERT_EQ(score.Average, Figure(trial.Model(), prefs.Ratios, q, AdviceGoal{}))
                    << "build " << scored;
                ++scored;
                // Some changes are kept, so the builds drift away from the start.
                if (rng() % 3 == 0) trial.Restore(start);
            }
            EXPECT_EQ(scored, 60);
        }
    }
}

} // namespace
} // namespace vt::test
