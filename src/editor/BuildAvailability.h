// Which positions of a build the loaded power data offers, and which of their
// slots take enhancements. An archetype whose defence set is missing from the
// data offers nothing at all.
#pragma once

#include "model/Records.h"

namespace vt {

struct Workspace;

using PositionFlags = OneBased<OneBased<bool, PositionCount>, ColumnCount>; // [column][position]

struct Availability {
    PositionFlags Power{};
    PositionFlags Slots{};
};

Availability ComputeAvailability(const Workspace& ws, int c, int at);

// The archetype's defence set exists in the loaded data: the power at position
// 1 of its main column is not marked unavailable.
bool ArchetypePresent(const Workspace& ws, int c, int at);

} // namespace vt
