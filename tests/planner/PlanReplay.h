// What the planner's tests check every plan against: its steps applied through
// the clicks they stand for on a copy of the workspace, scored afresh, and the
// advisor's best change applied over and over until none gains.
#pragma once

#include "../editor/RecordingView.h"
#include "advisor/BuildAdvisor.h"
#include "advisor/ChangeTrials.h"
#include "editor/BuildEditor.h"
#include "editor/SelectionTray.h"
#include "editor/SlotBudget.h"
#include "engine/ATResults.h"
#include "engine/RecalcQueue.h"
#include "model/Workspace.h"
#include "planner/BuildPlanner.h"

#include <gtest/gtest.h>

#include <memory>

namespace vt::test {

// The slot budget rule, and no deeper into an overrun the build already had.
inline bool KeepsBudget(const SlotCounts& before, const SlotCounts& after) {
    return WithinSlotBudget(before, after) &&
           after.Used - after.Available <= std::max(0, before.Used - before.Available);
}

struct Replayed {
    double Goal = 0;
    double Average = 0;
    bool Legal = true; // no step refused, none left the slots used above the slots available
};

// The goal's figure of the entry (a support entry's over the main entries it reaches).
inline double Figure(const Workspace& ws, const DamageRatioSettings& ratios, const PlanQuestion& q,
                     const AdviceGoal& goal) {
    auto engine = MakeEngine(ws, ratios);
    engine->ShareSupport = q.ShareSupport;
    ComputeSupportEntries(*engine, q.Comparison);
    const std::vector<int> reach =
        q.Entry > MainArchetypeCount ? SupportReach(*engine, q.Comparison, q.Entry) : std::vector<int>{};
    return ScoreBuild(*engine, q.Comparison, q.Entry, goal, reach).Goal;
}

// A copy of the workspace with the question's entry on an editor, as the main
// window holds it.
struct ClickedCopy {
    ClickedCopy(const Workspace& original, const PlanQuestion& q)
        : ws(std::make_unique<Workspace>(original)) {
        ws->CurrentComparison = q.Comparison;
        editor.BuildPowers(q.Entry);
    }

    std::unique_ptr<Workspace> ws;
    RecordingView view;
    RecalcQueue queue;
    SelectionTray tray{*ws, view};
    BuildEditor editor{*ws, queue, view, tray};
};

inline Replayed Replay(const Workspace& original, const DamageRatioSettings& ratios, const PlanQuestion& q,
                       const Plan& plan) {
    ClickedCopy copy(original, q);
    auto& [ws, view, queue, tray, editor] = copy;
    Replayed replayed;
    for (const PlanStep& step : plan.Steps) {
        const EntryBuildTable before = ws->Build[q.Comparison][q.Entry];
        const SlotCounts counts = CountSlots(*ws, q.Comparison, q.Entry);
        const std::size_t messages = view.Messages.size();
        const bool clicked = ApplyStep(editor, tray, step.Change);
        const SlotCounts after = CountSlots(*ws, q.Comparison, q.Entry);
        const bool refused =
            !clicked || view.Messages.size() != messages || ws->Build[q.Comparison][q.Entry] == before;
        replayed.Legal = replayed.Legal && !refused && KeepsBudget(counts, after);
    }
    replayed.Goal = Figure(*ws, ratios, q, q.Goal);
    replayed.Average = Figure(*ws, ratios, q, AdviceGoal{});
    return replayed;
}

// The figure "What next?"'s best change reaches when applied until none gains
// (the first change that keeps within the slot budget, as the planner takes it).
inline double Greedy(const Workspace& original, const DamageRatioSettings& ratios, const PlanQuestion& q) {
    ClickedCopy copy(original, q);
    auto& [ws, view, queue, tray, editor] = copy;
    AdviceQuestion advice{q.Comparison, q.Entry, q.Tray, q.Goal, q.ShareSupport, 0};
    for (bool changed = true; changed;) {
        changed = false;
        for (const Advice& a : RankChanges(*ws, ratios, advice).Changes) {
            if (a.Gain <= 0) break;
            const auto kept = std::make_unique<Workspace>(*ws);
            const SlotCounts counts = CountSlots(*ws, q.Comparison, q.Entry);
            ApplyChange(editor, tray, a.Change);
            if (KeepsBudget(counts, CountSlots(*ws, q.Comparison, q.Entry))) {
                changed = true;
                break;
            }
            *ws = *kept;
        }
    }
    return Figure(*ws, ratios, q, q.Goal);
}

} // namespace vt::test
