// Single changes of one entry's build tried on a scratch workspace. Every
// trial starts from the same state: the same build and the same tray (its
// choice and what its sets remember), so no trial depends on what an earlier
// one left behind. A change is listed with the exact enhancement its click
// places, and a trial makes it through the same calls as that click.
#pragma once

#include "advisor/BuildChange.h"
#include "advisor/GoalScore.h"
#include "editor/SlotBudget.h"
#include "editor/TraySelection.h"
#include "model/DamageRatios.h"

#include <memory>
#include <vector>

namespace vt {

struct Workspace;

struct TrialOutcome {
    bool Made = false;         // the rules accepted the click and the build changed
    bool WithinBudget = false; // WithinSlotBudget
    std::vector<SideEffect> SideEffects;
    BuildScore Score; // scored only when made within the budget
};

class ChangeTrials {
  public:
    // Trials of entry 1..29 of comparison 1..2 of scratch, a copy the caller
    // owns and lets the trials edit; tray is the choice new enhancements start
    // from (the sets' memory is scratch's).
    ChangeTrials(Workspace& scratch, const DamageRatioSettings& ratios, bool shareSupport, int c, int entry,
                 const TraySelection& tray, const AdviceGoal& goal);
    ~ChangeTrials();
    ChangeTrials(const ChangeTrials&) = delete;
    ChangeTrials& operator=(const ChangeTrials&) = delete;

    const BuildScore& StartScore() const { return startScore_; }
    // The main entries a support entry is scored over; empty for a main entry.
    const std::vector<int>& Reach() const { return reach_; }

    // Every change worth trying: each available power clicked; the first empty
    // slot of each power filled and each filled slot replaced, with every class
    // the power accepts (as the tray holds it after a click on the class, from
    // the start or from the slot picked up) and with the pieces of the set the
    // tray holds. Whether the rules accept one is for Try to find out.
    std::vector<BuildChange> Candidates();

    // Makes the change from the start and scores it when the budget allows.
    TrialOutcome Try(const BuildChange& change);

  private:
    struct Scratch;

    std::unique_ptr<Scratch> s_;
    int c_, entry_;
    AdviceGoal goal_;
    std::vector<int> reach_;
    BuildScore startScore_;
    SlotCounts startSlots_;
};

} // namespace vt
