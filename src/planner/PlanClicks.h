// The clicks a plan is made of, written as the advisor's changes: a power
// clicked, an enhancement put into a slot, and a slot emptied (a slot change
// with no enhancement stands for the right click that empties it).
#pragma once

#include "advisor/BuildChange.h"

namespace vt {

inline bool IsEmpty(const EnhSlotRecord& slot) {
    return slot.Class == ecNone;
}

inline BuildChange PowerChange(const BuildSlotRecord& position, int g, int n) {
    return {position.Active ? ChangeKind::PowerOff : ChangeKind::PowerOn, g, n, 0, {}};
}

// The enhancement put into slot k, which holds slot now.
inline BuildChange SlotChange(const EnhSlotRecord& slot, int g, int n, int k,
                              const EnhSlotRecord& enhancement) {
    return {IsEmpty(slot) ? ChangeKind::FillSlot : ChangeKind::ReplaceSlot, g, n, k, enhancement};
}

// The first empty slot of a power, or 0.
inline int FirstEmpty(const BuildSlotRecord& position) {
    for (int k = 1; k <= EnhSlotCount; ++k)
        if (IsEmpty(position.Slots[k])) return k;
    return 0;
}

inline bool EmptiesSlot(const BuildChange& change) {
    return change.Slot != 0 && IsEmpty(change.Enhancement);
}

} // namespace vt
