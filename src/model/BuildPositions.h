// Checks on build coordinates shared by the routines that walk a build.
#pragma once

#include "model/Records.h"
#include "model/Tables.h"
#include "model/Workspace.h"

namespace vt {

// Column and position of the Hasten pool power in every main entry.
inline constexpr int HastenColumn = 3;
inline constexpr int HastenPosition = 5;

inline bool IsBuildPosition(int c, int a, int column, int position) {
    return c >= 1 && c <= SlotCount && a >= 1 && a <= ArchetypeCount && column >= 1 &&
           column <= ColumnCount && position >= 1 && position <= PositionCount;
}

// The power index a build position holds, or 0 when the position is empty.
inline int PowerAt(const BuildSlotRecord& slot) {
    return slot.PowerIndex >= 1 && slot.PowerIndex <= PowerCount ? slot.PowerIndex : 0;
}

// An entry is present in comparison c when the power at position 1 of its
// defence column is not Unavailable in c's power data. The editor, the engine
// and the export all ask this one question.
inline bool EntryPresent(const Workspace& ws, int c, int entry) {
    if (!IsBuildPosition(c, entry, 1, 1)) return false;
    return !ws.Powers[c][PowerAt(ws.Build[c][entry][MainColumn[entry]][1])][Base].Unavailable;
}

} // namespace vt
