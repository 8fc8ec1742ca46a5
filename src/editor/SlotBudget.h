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

std::string SlotsUsedText(const SlotCounts& counts);
std::string SlotsAvailableText(const SlotCounts& counts);

} // namespace vt
