// What the planner's tests check every plan against: its steps applied through
// the clicks they stand for on a copy of the workspace, scored afresh, and the
// advisor's best change applied over and over until none gains.
#pragma once

#include "../editor/RecordingView.h"
#include "advisor/BuildAdvisor.h"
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

struct Replayed {
    double Goal = 0;
    double Average = 0;
    bool Legal = true; // no step refused, none left the slots used above the slots available
};

inline double Figure(const Workspace& ws, const DamageRatioSettings& ratios, const PlanQuestion& q,
                     const AdviceGoal& goal) {
    auto engine = MakeEngine(ws, ratios);
    engine->ShareSupport = q.ShareSupport;
    ATAllResults(*engine, q.Comparison);
    return GoalFigure(*engine, q.Comparison, q.Entry, goal);
}

inline Replayed Replay(const Workspace& original, const DamageRatioSettings& ratios, const PlanQuestion& q,
                       const Plan& plan) {
    auto ws = std::make_unique<Workspace>(original);
    ws->CurrentComparison = q.Comparison;
    RecordingView view;
    RecalcQueue queue;
    SelectionTray tray(*ws, view);
    BuildEditor editor(*ws, queue, view, tray);
    editor.BuildPowers(q.Entry);
    Replayed replayed;
    for (const PlanStep& step : plan.Steps) {
        const EntryBuildTable before = ws->Build[q.Comparison][q.Entry];
        const SlotCounts counts = CountSlots(*ws, q.Comparison, q.Entry);
        const std::size_t messages = view.Messages.size();
        ApplyStep(editor, tray, step.Change);
        const SlotCounts after = CountSlots(*ws, q.Comparison, q.Entry);
        const bool refused = view.Messages.size() != messages || ws->Build[q.Comparison][q.Entry] == before;
        const bool overBudget = after.Used - after.Available > std::max(0, counts.Used - counts.Available);
        replayed.Legal = replayed.Legal && !refused && !overBudget;
    }
    replayed.Goal = Figure(*ws, ratios, q, q.Goal);
    replayed.Average = Figure(*ws, ratios, q, AdviceGoal{});
    return replayed;
}

// The figure "What next?"'s best change reaches when applied until none gains
// (the first change that keeps within the slot budget, as the planner takes it).
inline double Greedy(const Workspace& original, const DamageRatioSettings& ratios, const PlanQuestion& q) {
    auto ws = std::make_unique<Workspace>(original);
    ws->CurrentComparison = q.Comparison;
    RecordingView view;
    RecalcQueue queue;
    SelectionTray tray(*ws, view);
    BuildEditor editor(*ws, queue, view, tray);
    editor.BuildPowers(q.Entry);
    AdviceQuestion advice{q.Comparison, q.Entry, q.Tray, q.Goal, q.ShareSupport, 0};
    for (bool changed = true; changed;) {
        changed = false;
        for (const Advice& a : RankChanges(*ws, ratios, advice)) {
            if (a.Gain <= 0) break;
            const auto kept = std::make_unique<Workspace>(*ws);
            const SlotCounts counts = CountSlots(*ws, q.Comparison, q.Entry);
            ApplyChange(editor, tray, a.Change);
            const SlotCounts after = CountSlots(*ws, q.Comparison, q.Entry);
            if (after.Used - after.Available <= std::max(0, counts.Used - counts.Available)) {
                changed = true;
                break;
            }
            *ws = *kept;
        }
    }
    return Figure(*ws, ratios, q, q.Goal);
}

} // namespace vt::test
