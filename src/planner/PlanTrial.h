// One archetype entry's build on a scratch copy of its comparison, edited
// through the editor and the tray as clicks and scored with the engine. The
// state of the entry can be kept and put back, so a search tries an edit and
// undoes it without copying the comparison.
#pragma once

#include "editor/BuildEditor.h"
#include "editor/SelectionTray.h"
#include "editor/SilentEditorView.h"
#include "editor/SlotBudget.h"
#include "engine/Engine.h"
#include "engine/RecalcQueue.h"
#include "engine/SurvivalMemo.h"
#include "planner/BuildPlanner.h"

#include <memory>
#include <vector>

namespace vt {

class PlanTrial {
  public:
    // What an edit of the entry can change.
    struct State {
        EntryBuildTable Build{};
        BonusTotalsRecord Totals{};
        std::vector<PowerVariants> Powers; // of the entry's positions, in Indices() order
    };

    PlanTrial(const Workspace& ws, const DamageRatioSettings& ratios, const PlanQuestion& question);
    PlanTrial(const PlanTrial&) = delete;
    PlanTrial& operator=(const PlanTrial&) = delete;

    // Clicks the step; false when the rules refuse it, it changes nothing, the
    // slot budget rule refuses it, or it would deepen an overrun of the slot
    // budget the build already had (a plan never ends further over than it
    // started). A refused step may leave the build changed: put the state back.
    bool Apply(const BuildChange& step);

    // The build as it is now scored by the goal (a support entry over the main
    // entries its buffs reach), with the entry's average.
    BuildScore Score();

    State Save() const;
    void Restore(const State& state);

    const EntryBuildTable& Build() const;
    const Workspace& Model() const { return *ws_; }
    const PlanQuestion& Question() const { return question_; }
    const Availability& Available() const { return editor_.Available(); }
    int PlayerLevel() const;

  private:
    SlotCounts Slots() const;

    std::unique_ptr<Workspace> ws_;
    const PlanQuestion& question_;
    SilentEditorView view_;
    RecalcQueue queue_;
    SelectionTray tray_;
    BuildEditor editor_;
    std::unique_ptr<KeptHitFactors> kept_;
    std::unique_ptr<Engine> engine_;
    std::vector<int> reach_;   // the main entries a support entry is scored over
    std::vector<int> indices_; // the distinct powers of the entry's positions
};

} // namespace vt
