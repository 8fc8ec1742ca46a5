// Checks on build coordinates shared by the routines that walk a build.
#pragma once

#include "model/Records.h"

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

} // namespace vt
