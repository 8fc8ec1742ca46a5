// The model of one program run: three comparison slots (1, 2 and the load
// buffer 3) with their game data, builds and scenarios. Allocate it on the heap
// (it holds several megabytes); the UI and the CLI own one each.
#pragma once

#include "model/Records.h"
#include "model/SlotTables.h"

#include <memory>

namespace vt {

// Hit points per [class 1..9][player level 1..50].
using HealthTableRecord = OneBased<OneBased<double, MaxPlayerLevel>, ClassCount>;
// Enemy and player to-hit per [row 0..5][level offset 0..4].
using AccuracyTableRecord = std::array<std::array<double, LevelDiffCount>, AccuracyRowCount>;
// Every power of one slot: [power index 0..620][variant].
using PowerTable = std::array<PowerVariants, PowerCount + 1>;

template <class T> using PerSlot = Numbered<T, SlotCount>; // comparison slots 1..3

struct Workspace {
    SlotTables<PowerTable> Powers;
    SlotTables<OneBased<EnhSetRecord, HOSetCount>> HOSets;
    SlotTables<OneBased<EnhSetRecord, IOSetCount>> IOSets;
    PerSlot<HealthTableRecord> HealthTable;
    PerSlot<HealthTableRecord> MaxHealthTable;
    PerSlot<AccuracyTableRecord> AccuracyTable;
    PerSlot<ComparisonRecord> Comparisons;
    PerSlot<BuildTable> Build;
    PerSlot<OneBased<BonusTotalsRecord, ArchetypeCount>> BonusTotals;
    int CurrentComparison = 1;
    int CurrentArchetype = 1;

    // The state Reset gives.
    Workspace();

    // The start-up state: blank powers and sets, default comparisons, the
    // default build layout in all three slots, no bonus totals.
    void Reset();

    // Copies the power data of the load buffer (hit points, powers, accuracy,
    // HO and IO sets) into slot c. The caller sets the comparison's file fields.
    void CommitPowerData(int c);

    // Copies the load buffer's comparison record and build into slot c, and its
    // power data too when withPowerData is set.
    void CommitComparison(int c, bool withPowerData);

    // Makes the power data of slot c (hit points, powers, accuracy, HO and IO
    // sets) blank, as before any file was read; Release also gives back the
    // memory of its large tables.
    void ClearPowerData(int c);
    void ReleasePowerData(int c);
};

inline std::unique_ptr<Workspace> MakeWorkspace() {
    return std::make_unique<Workspace>();
}

} // namespace vt
