#include "model/Workspace.h"

#include "model/Tables.h"

namespace vt {

// The members start blank and zero already; only the builds need their layout.
Workspace::Workspace() {
    for (int c = 1; c <= SlotCount; ++c) ApplyDefaultLayout(Build[c]);
}

void Workspace::Reset() {
    for (int c = 1; c <= SlotCount; ++c) {
        ClearPowerData(c);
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
    Powers.CopySlot(c, LoadBuffer);
    AccuracyTable[c] = AccuracyTable[LoadBuffer];
    HOSets.CopySlot(c, LoadBuffer);
    IOSets.CopySlot(c, LoadBuffer);
}

void Workspace::CommitComparison(int c, bool withPowerData) {
    Comparisons[c] = Comparisons[LoadBuffer];
    Build[c] = Build[LoadBuffer];
    if (withPowerData) CommitPowerData(c);
}

void Workspace::ClearPowerData(int c) {
    Powers.Clear(c);
    HOSets.Clear(c);
    IOSets.Clear(c);
    HealthTable[c] = {};
    MaxHealthTable[c] = {};
    AccuracyTable[c] = {};
}

void Workspace::ReleasePowerData(int c) {
    Powers.Release(c);
    HOSets.Release(c);
    IOSets.Release(c);
    ClearPowerData(c);
}

} // namespace vt
