// How many enhancement slots a build uses and how many the character has:
// the slots earned by level plus the free first slot of every power on.
#pragma once

#include "model/Records.h"

#include <string>

namespace vt {

struct Workspace;

// The extra slots earned by each player level 1..50.
extern const OneBased<int, MaxPlayerLevel> SlotsByLevel;

struct SlotCounts {
    int Used = 0;
    int Available = 0;

    bool operator==(const SlotCounts&) const = default;
};

// Counts over the 27 positions of a build whatever their availability or the
// validity of their enhancements.
SlotCounts CountSlots(const Workspace& ws, int c, int at);

// The one slot budget rule: a change may not leave Slots Used above Slots
// Available when it raises Slots Used. A change that does not raise it (a
// replacement, a power switched off) is allowed on a build already over.
bool WithinSlotBudget(const SlotCounts& before, const SlotCounts& after);

std::string SlotsUsedText(const SlotCounts& counts);
std::string SlotsAvailableText(const SlotCounts& counts);

} // namespace vt
