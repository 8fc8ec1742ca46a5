// "What next?": every single edit the editing rules accept for one archetype
// entry — a power switched on or off, an empty slot filled, a slotted
// enhancement replaced — tried on a copy of the workspace (ChangeTrials) and
// scored by the engine's own computation, best first. Only changes that raise
// the goal are listed, and none that takes the build over its slot budget.
#pragma once

#include "advisor/BuildChange.h"
#include "advisor/ChangeTrials.h"
#include "advisor/GoalScore.h"
#include "editor/TraySelection.h"

#include <functional>
#include <memory>
#include <vector>

namespace vt {

struct Advice {
    BuildChange Change;
    int PowerIndex = 0;
    double Before = 0;
    double After = 0;
    double Gain = 0;    // After - Before
    double Percent = 0; // Gain as a percentage of Before
    // The entry's average before and after, beside a goal of one type, rank or level.
    double AverageBefore = 0;
    double AverageAfter = 0;
    std::vector<SideEffect> SideEffects;
};

struct AdviceQuestion {
    int Comparison = 1;
    int Entry = 1;
    TraySelection Tray; // the grade and level of new enhancements, and a set whose pieces are tried
    AdviceGoal Goal;
    bool ShareSupport = false;
    int Top = 10; // how many changes to keep; 0 keeps all
};

struct AdviceRanking {
    std::vector<Advice> Changes; // best first
    BuildScore Before;           // NaN when there is no figure to raise
    int OverBudget = 0;          // changes the slot budget rule left out
    int Reach = 0;               // the main entries a support entry is scored over
};

// The ranking; nothing when the question names no entry or goal. The workspace
// is copied; the scratch overload works on a copy the caller made (for a worker
// thread, made on the thread that owns the workspace). When given, stopped is
// asked before each change is tried; once it says yes, the ranking holds only
// the changes tried so far.
AdviceRanking RankChanges(const Workspace& ws, const DamageRatioSettings& ratios,
                          const AdviceQuestion& question, const std::function<bool()>& stopped = {});
AdviceRanking RankChanges(std::unique_ptr<Workspace> scratch, const DamageRatioSettings& ratios,
                          const AdviceQuestion& question, const std::function<bool()>& stopped = {});

} // namespace vt
