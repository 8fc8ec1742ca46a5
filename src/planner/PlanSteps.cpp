#include "planner/PlanSteps.h"

#include "model/BuildPositions.h"
#include "model/Workspace.h"
#include "planner/PlanClicks.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vt {

namespace {

// What one power's slots hold that the target's do not, and what they lack;
// the order of the slots does not matter.
struct SlotDifference {
    std::vector<int> Surplus;           // slots whose enhancement is not wanted
    std::vector<EnhSlotRecord> Missing; // wanted enhancements no slot holds
};

SlotDifference Compare(const BuildSlotRecord& now, const BuildSlotRecord& wanted) {
    SlotDifference d;
    std::vector<EnhSlotRecord> left;
    for (int k = 1; k <= EnhSlotCount; ++k)
        if (!IsEmpty(wanted.Slots[k])) left.push_back(wanted.Slots[k]);
    for (int k = 1; k <= EnhSlotCount; ++k) {
        if (IsEmpty(now.Slots[k])) continue;
        const auto match = std::find(left.begin(), left.end(), now.Slots[k]);
        if (match == left.end()) {
            d.Surplus.push_back(k);
        } else {
            left.erase(match);
        }
    }
    d.Missing = left;
    return d;
}

// The clicks that would each mend a difference from the target: a power
// clicked, an unwanted enhancement replaced by a wanted one or emptied, a
// wanted one put into the first empty slot.
std::vector<BuildChange> Differences(const PlanTrial& trial, const EntryBuildTable& target,
                                     std::size_t& count) {
    const EntryBuildTable& build = trial.Build();
    std::vector<BuildChange> changes;
    count = 0;
    for (int g = 1; g <= ColumnCount; ++g)
        for (int n = 1; n <= PositionCount; ++n) {
            const BuildSlotRecord& now = build[g][n];
            if (now.Active != target[g][n].Active) {
                changes.push_back(PowerChange(now, g, n));
                ++count;
            }
            const SlotDifference d = Compare(now, target[g][n]);
            count += d.Surplus.size() + d.Missing.size();
            for (const int k : d.Surplus) {
                for (const EnhSlotRecord& m : d.Missing)
                    changes.push_back(SlotChange(now.Slots[k], g, n, k, m));
                changes.push_back(SlotChange(now.Slots[k], g, n, k, EnhSlotRecord{}));
            }
            if (const int empty = FirstEmpty(now); empty != 0)
                for (const EnhSlotRecord& m : d.Missing)
                    changes.push_back(SlotChange(now.Slots[empty], g, n, empty, m));
        }
    return changes;
}

std::size_t DifferenceCount(const PlanTrial& trial, const EntryBuildTable& target) {
    std::size_t count = 0;
    Differences(trial, target, count);
    return count;
}

} // namespace

std::vector<PlanStep> StepsTowards(PlanTrial& trial, const EntryBuildTable& target,
                                   const SearchLimits& limits) {
    std::vector<PlanStep> steps;
    double figure = trial.Score().Goal;
    for (;;) {
        std::size_t count = 0;
        const std::vector<BuildChange> changes = Differences(trial, target, count);
        if (count == 0) break;
        const PlanTrial::State here = trial.Save();
        std::optional<BuildChange> best;
        BuildScore after{-HUGE_VAL, -HUGE_VAL};
        bool applied = false; // the trial holds the best change already
        for (const BuildChange& change : changes) {
            const bool hurry = limits.Reached();
            if (hurry && best) break;
            if (trial.Apply(change) && DifferenceCount(trial, target) < count) {
                const BuildScore score = trial.Score();
                limits.Control->Evaluations.fetch_add(1, std::memory_order_relaxed);
                if (std::isfinite(score.Goal) && score.Goal > after.Goal) {
                    after = score;
                    best = change;
                    if ((applied = hurry)) break;
                }
            }
            trial.Restore(here);
        }
        if (!best) break;
        if (!applied) trial.Apply(*best);
        PlanStep step;
        step.Change = *best;
        step.PowerIndex = PowerAt(trial.Build()[best->Column][best->Position]);
        step.Before = figure;
        step.After = after.Goal;
        step.AverageAfter = after.Average;
        const EntryBuildTable& now = trial.Build();
        for (int g = 1; g <= ColumnCount; ++g)
            for (int n = 1; n <= PositionCount; ++n)
                if ((g != best->Column || n != best->Position) && now[g][n].Active != here.Build[g][n].Active)
                    step.SideEffects.push_back({g, n, PowerAt(now[g][n]), now[g][n].Active});
        figure = step.After;
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace vt
