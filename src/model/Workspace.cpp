#include "model/Workspace.h"

#include "model/Tables.h"

namespace vt {

// The members start blank and zero already; only the builds need their layout.
Workspace::Workspace() {
    for (int c = 1; c <= SlotCount; ++c) ApplyDefaultLayout(Build[c]);
}

void Workspace::Reset() {
    for (int c = 1; c <= SlotCount; ++c) {
        for (auto& power : Powers[c]) power.fill(BlankPower);
        HOSets[c].fill(BlankSet);
        IOSets[c].fill(BlankSet);
        HealthTable[c] = {};
        MaxHealthTable[c] = {};
        AccuracyTable[c] = {};
        Comparisons[c] = ComparisonRecord{};
        ApplyDefaultLayout(Build[c]);
        for (auto& totals : BonusTotals[c]) totals.fill(0.0);
    }
    CurrentComparison = 1;
    CurrentArchetype = 1;
}

void Workspace::CommitPowerData(int c) {
    HealthTable[c] = HealthTable[LoadBuffer];
    MaxHealthTable[c] = MaxHealthTable[LoadBuffer];
    Powers[c] = Powers[LoadBuffer];
    AccuracyTable[c] = AccuracyTable[LoadBuffer];
    HOSets[c] = HOSets[LoadBuffer];
    IOSets[c] = IOSets[LoadBuffer];
}

void Workspace::CommitComparison(int c, bool withPowerData) {
    Comparisons[c] = Comparisons[LoadBuffer];
    Build[c] = Build[LoadBuffer];
    if (withPowerData) CommitPowerData(c);
}

void Workspace::ReleaseLoadBuffer() {
    Powers.Release(LoadBuffer);
    HOSets.Release(LoadBuffer);
    IOSets.Release(LoadBuffer);
    HealthTable[LoadBuffer] = {};
    MaxHealthTable[LoadBuffer] = {};
    AccuracyTable[LoadBuffer] = {};
}

} // namespace vt
