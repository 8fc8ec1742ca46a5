// The planner on a small hand-made build where every slotting can be tried: a
// Stone Armor Tanker with three Smashing resistance toggles and nothing else
// available, slots that take resistance or recharge enhancements or two pieces
// of a resistance set whose pair earns a bonus, and a player level that leaves
// at most six slots to place. The plan must reach the best figure found by
// trying them all, through clicks the rules accept.
#include "PlanReplay.h"

#include "model/EnhancePowers.h"
#include "planner/PlanSteps.h"
#include "planner/PlanTrial.h"

#include "support/SmallPowerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace vt::test {
namespace {

constexpr int C = 1;
constexpr int Entry = 2; // Stone Armor Tanker
constexpr int Set = 11;

class BuildPlannerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FillSmallPowerData(*ws, C);
        // Only the three toggles at Primary 1..3 are offered.
        for (int g = 1; g <= ColumnCount; ++g)
            for (int n = 1; n <= PositionCount; ++n)
                if (g != 1 || n > 3) Power(g, n).Unavailable = true;
        Toggle(1, 0.10, 0.10);
        Toggle(2, 0.20, 0.02);
        Toggle(3, 0.05, 0.15);
        EnhSetRecord& set = ws->IOSets[C][Set];
        set.Valid = set.IsSet = set.FirstOfClass = true;
        set.Class = ecDAMRES;
        set.Family = 20;
        set.MinLevel = 1;
        set.MaxLevel = 50;
        set.Increment = 1;
        for (int o = 1; o <= 2; ++o) {
            set.Options[o].Used = true;
            set.Options[o].Resistance = 0.2;
        }
        set.Bonuses[2].Resistance[dtSmash] = 0.06;
        set.Bonuses[2].Resistance[dtLethal] = 0.06;
        ws->Comparisons[C].PlayerLevel = 3; // two slots earned
        ws->Comparisons[C].AT = Entry;
        EnhancePowers(*ws, C);
        ws->CurrentComparison = C;
    }

    PowerRecord& Power(int g, int n) { return ws->Powers[C][ws->Build[C][Entry][g][n].PowerIndex][Base]; }
    void Toggle(int n, double smash, double lethal) {
        PowerRecord& power = Power(1, n);
        power.Resistance[dtSmash] = smash;
        power.Resistance[dtLethal] = lethal;
        power.Recharge = 4;
        power.Activation = 1.17;
        power.Accepts[ecDAMRES] = power.Accepts[ecRECRED] = true;
    }

    PlanQuestion Question(int type, bool keepPowers) const {
        PlanQuestion q;
        q.Comparison = C;
        q.Entry = Entry;
        q.Goal.Type = type;
        q.KeepPowers = keepPowers;
        q.Seconds = 60;
        q.Restarts = 16;
        q.Threads = 2;
        return q;
    }

    // The best figure of every build the rules allow: each toggle on or off,
    // and the slots of those on holding any mix of the enhancements within the
    // slot budget, a set piece at most once in a power.
    double Exhaustive(const PlanQuestion& q) {
        const std::vector<EnhSlotRecord> kinds = {{ecDAMRES, egSO, 0, 0, 0},
                                                  {ecRECRED, egSO, 0, 0, 0},
                                                  {ecDAMRES, egIO, 0, Set, 1},
                                                  {ecDAMRES, egIO, 0, Set, 2}};
        auto trial = std::make_unique<Workspace>(*ws);
        EntryBuildTable& build = trial->Build[C][Entry];
        double best = -HUGE_VAL;
        for (int on = 0; on < 8; ++on) {
            if (q.KeepPowers && on != StartPowers()) continue;
            std::vector<int> active;
            for (int i = 0; i < 3; ++i) {
                build[1][1 + i].Active = (on >> i) & 1;
                for (EnhSlotRecord& slot : build[1][1 + i].Slots) slot = {};
                if (build[1][1 + i].Active) active.push_back(1 + i);
            }
            const int budget = SlotsByLevel[3] + static_cast<int>(active.size());
            // Each power on takes a count of each kind; the two set pieces 0 or 1.
            std::function<void(std::size_t, int)> place = [&](std::size_t power, int left) {
                if (power == active.size()) {
                    EnhancePowers(*trial, C);
                    best = std::max(best, Figure(*trial, ratios, q, q.Goal));
                    return;
                }
                BuildSlotRecord& position = build[1][active[power]];
                for (int so = 0; so <= left; ++so)
                    for (int rech = 0; so + rech <= left; ++rech)
                        for (int pieces = 0; pieces < 4; ++pieces) {
                            const int used = so + rech + (pieces & 1) + (pieces >> 1);
                            if (used > left || used > EnhSlotCount) continue;
                            int k = 1;
                            for (auto& slot : position.Slots) slot = {};
                            for (int i = 0; i < so; ++i) position.Slots[k++] = kinds[0];
                            for (int i = 0; i < rech; ++i) position.Slots[k++] = kinds[1];
                            if (pieces & 1) position.Slots[k++] = kinds[2];
                            if (pieces & 2) position.Slots[k++] = kinds[3];
                            place(power + 1, left - used);
                        }
                for (auto& slot : position.Slots) slot = {};
            };
            place(0, budget);
        }
        return best;
    }

    int StartPowers() const {
        int on = 0;
        for (int i = 0; i < 3; ++i) on |= ws->Build[C][Entry][1][1 + i].Active << i;
        return on;
    }

    static bool WaitUntil(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    Plan MakeIt(const PlanQuestion& q) {
        PlanControl control;
        return MakePlan(*ws, ratios, q, control);
    }

    std::unique_ptr<Workspace> ws = MakeWorkspace();
    DamageRatioSettings ratios;
};

TEST_F(BuildPlannerTest, ReachesTheBestBuildOfAllThroughAcceptedClicks) {
    struct Case {
        int Type;
        bool KeepPowers;
        bool StartOn; // the middle toggle on, with a recharge enhancement
    };
    for (const Case& c : {Case{dtSmash, false, false}, Case{dtLethal, false, true},
                          Case{AverageType, true, true}, Case{dtSmash, true, true}}) {
        SetUp();
        if (c.StartOn) {
            ws->Build[C][Entry][1][2].Active = true;
            ws->Build[C][Entry][1][2].Slots[1] = {ecRECRED, egSO, 0, 0, 0};
            EnhancePowers(*ws, C);
        }
        const PlanQuestion q = Question(c.Type, c.KeepPowers);
        const Plan plan = MakeIt(q);
        SCOPED_TRACE(testing::Message() << "type " << c.Type << " keep " << c.KeepPowers);
        EXPECT_TRUE(plan.Complete);
        EXPECT_NEAR(plan.After, Exhaustive(q), 1e-9);
        const Replayed replayed = Replay(*ws, ratios, q, plan);
        EXPECT_TRUE(replayed.Legal);
        EXPECT_EQ(replayed.Goal, plan.After);
        EXPECT_EQ(replayed.Average, plan.AverageAfter);
        EXPECT_EQ(plan.Before, Figure(*ws, ratios, q, q.Goal));
        // Each step starts where the one before ended.
        double figure = plan.Before;
        for (const PlanStep& step : plan.Steps) {
            EXPECT_EQ(step.Before, figure);
            figure = step.After;
            if (c.KeepPowers) {
                EXPECT_NE(step.Change.Slot, 0) << "a power was switched";
            }
        }
    }
}

// After the time limit or Cancel a search scores only what it was scoring and
// the steps of its best build in the first order the rules accept; on a
// machine busy with other work the clock alone would not show that, so the
// test counts the builds scored after the stop, and gives the clock a loose
// bound that only a search ignoring the stop would pass.
TEST_F(BuildPlannerTest, CancelAndTheTimeLimitStopTheSearchSoonWithItsBestSoFar) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point since) {
        return std::chrono::duration<double>(Clock::now() - since).count();
    };
    ws->Comparisons[C].PlayerLevel = 50;
    EnhancePowers(*ws, C);
    PlanQuestion q = Question(dtSmash, false);
    q.Threads = 2;
    q.Restarts = 100000;
    q.Seconds = 0.3;
    const Clock::time_point begin = Clock::now();
    const Plan limited = MakeIt(q);
    EXPECT_LT(seconds(begin), q.Seconds + 1);
    EXPECT_FALSE(limited.Complete);
    EXPECT_TRUE(Replay(*ws, ratios, q, limited).Legal);

    q.Seconds = 600;
    PlanControl control;
    Plan cancelled;
    std::thread search([&] { cancelled = MakePlan(*ws, ratios, q, control); });
    // Cancel once the search has found something better than the build.
    EXPECT_TRUE(WaitUntil([&] { return control.Best.load() > limited.Before; }));
    const Clock::time_point cancel = Clock::now();
    control.Cancel = true;
    const long long scoredBefore = control.Evaluations.load();
    search.join();
    EXPECT_LT(seconds(cancel), 1.0);
    EXPECT_FALSE(cancelled.Complete);
    EXPECT_GT(cancelled.After, cancelled.Before);
    EXPECT_TRUE(Replay(*ws, ratios, q, cancelled).Legal);
    // What each worker had in flight (a build, or the changes of one "What
    // next?" ranking tried before the stop: well under a hundred on this small
    // build), then one build for each step.
    const long long steps = static_cast<long long>(cancelled.Steps.size());
    EXPECT_LE(cancelled.Evaluations - scoredBefore, 100 * q.Threads + steps);
}

// After a stop the steps towards the best build are ordered as the rules
// accept them, one build scored for each; otherwise the best comes first.
TEST_F(BuildPlannerTest, AfterAStopEachStepScoresOneBuild) {
    PlanQuestion q = Question(dtSmash, false);
    const Plan plan = MakeIt(q);
    ASSERT_GE(plan.Steps.size(), 3u);
    PlanTrial planned(*ws, ratios, q);
    for (const PlanStep& step : plan.Steps) ASSERT_TRUE(planned.Apply(step.Change));

    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped);
        PlanControl control;
        control.Cancel = stopped;
        const SearchLimits limits{std::chrono::steady_clock::now() + std::chrono::hours(1), &control};
        PlanTrial trial(*ws, ratios, q);
        const std::vector<PlanStep> steps = StepsTowards(trial, planned.Build(), limits);
        EXPECT_EQ(trial.Build(), planned.Build());
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back().After, plan.After);
        const auto scored = static_cast<long long>(steps.size());
        if (stopped) {
            EXPECT_EQ(control.Evaluations.load(), scored);
        } else {
            EXPECT_GT(control.Evaluations.load(), scored);
        }
    }
}

} // namespace
} // namespace vt::test
