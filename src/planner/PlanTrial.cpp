#include "planner/PlanTrial.h"

#include "model/BuildPositions.h"

#include <algorithm>

namespace vt {

namespace {

// The workspace with only comparison c's power data: the others are never
// read, and a copy per worker thread of all three would be several megabytes.
std::unique_ptr<Workspace> ComparisonCopy(const Workspace& ws, int c) {
    auto copy = std::make_unique<Workspace>();
    // Every worker copies at once: the shared workspace is read, never changed.
    copy->Powers.CopySlotFrom(ws.Powers, c);
    copy->HOSets.CopySlotFrom(ws.HOSets, c);
    copy->IOSets.CopySlotFrom(ws.IOSets, c);
    copy->HealthTable[c] = ws.HealthTable[c];
    copy->MaxHealthTable[c] = ws.MaxHealthTable[c];
    copy->AccuracyTable[c] = ws.AccuracyTable[c];
    copy->Comparisons = ws.Comparisons;
    copy->Build = ws.Build;
    copy->BonusTotals = ws.BonusTotals;
    copy->CurrentComparison = c;
    return copy;
}

} // namespace

PlanTrial::PlanTrial(const Workspace& ws, const DamageRatioSettings& ratios, const PlanQuestion& question)
    : ws_(ComparisonCopy(ws, question.Comparison)), question_(question), tray_(*ws_, view_),
      editor_(*ws_, queue_, view_, tray_) {
    const int c = question.Comparison;
    const int at = question.Entry;
    editor_.BuildPowers(at);
    TrayState held = tray_.State();
    held.Selection = question.Tray;
    tray_.Restore(held);
    engine_ = MakeEngine(*ws_, ratios);
    // A trial changes nothing but the entry's build.
    kept_ = std::make_unique<KeptHitFactors>(*ws_, c);
    engine_->Kept = kept_.get();
    engine_->ShareSupport = question.ShareSupport;
    ComputeSupportEntries(*engine_, c);
    if (at > MainArchetypeCount) reach_ = SupportReach(*engine_, c, at);
    for (int g = 1; g <= ColumnCount; ++g)
        for (int n = 1; n <= PositionCount; ++n)
            if (IsBuildPosition(c, at, g, n)) indices_.push_back(PowerAt(ws_->Build[c][at][g][n]));
    std::sort(indices_.begin(), indices_.end());
    indices_.erase(std::unique(indices_.begin(), indices_.end()), indices_.end());
}

bool PlanTrial::Apply(const BuildChange& step) {
    const int c = question_.Comparison;
    const int at = question_.Entry;
    const SlotCounts before = Slots();
    const EntryBuildTable build = ws_->Build[c][at];
    view_.Refused = false;
    if (!ApplyStep(editor_, tray_, step) || view_.Refused || ws_->Build[c][at] == build) return false;
    const SlotCounts after = Slots();
    return WithinSlotBudget(before, after) &&
           after.Used - after.Available <= std::max(0, before.Used - before.Available);
}

BuildScore PlanTrial::Score() {
    return ScoreBuild(*engine_, question_.Comparison, question_.Entry, question_.Goal, reach_);
}

PlanTrial::State PlanTrial::Save() const {
    const int c = question_.Comparison;
    State state;
    state.Build = ws_->Build[c][question_.Entry];
    state.Totals = ws_->BonusTotals[c][question_.Entry];
    state.Powers.reserve(indices_.size());
    for (const int p : indices_) state.Powers.push_back(ws_->Powers[c][p]);
    return state;
}

void PlanTrial::Restore(const State& state) {
    const int c = question_.Comparison;
    ws_->Build[c][question_.Entry] = state.Build;
    ws_->BonusTotals[c][question_.Entry] = state.Totals;
    for (std::size_t i = 0; i < indices_.size(); ++i) ws_->Powers[c][indices_[i]] = state.Powers[i];
}

const EntryBuildTable& PlanTrial::Build() const {
    return ws_->Build[question_.Comparison][question_.Entry];
}

int PlanTrial::PlayerLevel() const {
    return ws_->Comparisons[question_.Comparison].PlayerLevel;
}

SlotCounts PlanTrial::Slots() const {
    return CountSlots(*ws_, question_.Comparison, question_.Entry);
}

} // namespace vt
