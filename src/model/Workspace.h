// The model of one program run: three comparison slots (1, 2 and the load
// buffer 3) with their game data, builds and scenarios. Allocate it on the heap
// (it holds several megabytes); the UI and the CLI own one each.
#pragma once

#include "model/Records.h"

#include <memory>

namespace vt {

// Hit points per [class 1..9][player level 1..50].
using HealthTableRecord = OneBased<OneBased<double, MaxPlayerLevel>, ClassCount>;
// Enemy and player to-hit per [row 0..5][level offset 0..4].
using AccuracyTableRecord = std::array<std::array<double, LevelDiffCount>, AccuracyRowCount>;
// Every power of one slot: [power index 0..620][variant].
using PowerTable = std::array<PowerVariants, PowerCount + 1>;

struct Workspace {
    OneBased<PowerTable, SlotCount> Powers;
    OneBased<OneBased<EnhSetRecord, HOSetCount>, SlotCount> HOSets;
    OneBased<OneBased<EnhSetRecord, IOSetCount>, SlotCount> IOSets;
    OneBased<HealthTableRecord, SlotCount> HealthTable{};
    OneBased<HealthTableRecord, SlotCount> MaxHealthTable{};
    OneBased<AccuracyTableRecord, SlotCount> AccuracyTable{};
    OneBased<ComparisonRecord, SlotCount> Comparisons;
    OneBased<BuildTable, SlotCount> Build;
    OneBased<OneBased<BonusTotalsRecord, ArchetypeCount>, SlotCount> BonusTotals{};
    int CurrentComparison = 1;
    int CurrentArchetype = 1;

    Workspace() { Reset(); }

    // The start-up state: blank powers and sets, default comparisons, the
    // default build layout in all three slots, no bonus totals.
    void Reset();

    // Copies the power data of the load buffer (hit points, powers, accuracy,
    // HO and IO sets) into slot c. The caller sets the comparison's file fields.
    void CommitPowerData(int c);

    // Copies the load buffer's comparison record and build into slot c, and its
    // power data too when withPowerData is set.
    void CommitComparison(int c, bool withPowerData);
};

inline std::unique_ptr<Workspace> MakeWorkspace() {
    return std::make_unique<Workspace>();
}

} // namespace vt
