// "Plan": the slotting and power choices of one archetype entry that raise a
// goal most within the player level's slot budget, searched on worker threads.
// Every step of a plan is a click the editing rules accept on the build the
// step before left, so applying the steps in order gives the planned build.
#pragma once

#include "advisor/BuildAdvisor.h"
#include "editor/TraySelection.h"

#include <atomic>
#include <vector>

namespace vt {

struct Workspace;
struct DamageRatioSettings;

// Which invention sets the slots may take besides the tray's grade: none, the
// set the tray holds for each class, or every set of a class the power accepts.
enum class PlanSets { None, Tray, Any };

struct PlanQuestion {
    int Comparison = 1;
    int Entry = 1;
    TraySelection Tray; // the grade and relative level of new enhancements, and the sets the tray holds
    AdviceGoal Goal;
    bool ShareSupport = false;
    PlanSets Sets = PlanSets::Tray;
    bool KeepPowers = false; // no power is switched on or off
    int Threads = 0;         // 0: one per core, at most one per two restarts
    double Seconds = 1.5;    // the time limit; the search stops there with its best so far
    int Restarts = 16;       // searches from the build and from random variations of it
    unsigned Seed = 1;
};

// A slot change to an empty slot stands for the right click that empties it.
struct PlanStep {
    BuildChange Change;
    int PowerIndex = 0;
    double Before = 0;                   // the goal before the step
    double After = 0;                    // and after it
    double AverageAfter = 0;             // the entry's average after it
    std::vector<SideEffect> SideEffects; // other powers the step switches on or off
};

struct Plan {
    std::vector<PlanStep> Steps;
    double Before = 0, After = 0;               // the goal
    double AverageBefore = 0, AverageAfter = 0; // the entry's average
    long long Evaluations = 0;                  // builds scored
    double Seconds = 0;
    int RestartsDone = 0; // searches that ran to their end
    bool Complete =
        false; // neither Cancel nor the time limit cut a search or the ordering of the steps short
};

// Shared with the thread that watches a search: Cancel stops it, the rest shows
// how far it got.
struct PlanControl {
    std::atomic<bool> Cancel{false};
    std::atomic<long long> Evaluations{0};
    std::atomic<int> RestartsDone{0};
    std::atomic<double> Best{0}; // the best goal figure found so far
};

// Whether the question can be planned: a comparison and entry that exist and a
// goal the engine has.
bool PlanFits(const PlanQuestion& question);

// Plans on copies of the workspace's comparison; ws is only read, and must not
// change while the search runs.
Plan MakePlan(const Workspace& ws, const DamageRatioSettings& ratios, const PlanQuestion& question,
              PlanControl& control);

// Applies a step through the click it stands for (false, and nothing clicked,
// when the tray cannot hold its enhancement), and a plan's steps in order.
bool ApplyStep(BuildEditor& editor, SelectionTray& tray, const BuildChange& change);
void ApplyPlan(BuildEditor& editor, SelectionTray& tray, const Plan& plan);

// "Empty slot" for the right click, else the advisor's words for the change.
std::string StepKindText(const BuildChange& change);

} // namespace vt
