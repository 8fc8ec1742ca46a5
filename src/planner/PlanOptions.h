// What a plan may put into the slots of a power: for every class the power
// accepts, the enhancements of the tray's grade at its relative level (for the
// Hamidon-type grade every set of the class, for the invention grade the generic
// ones), and the pieces of the invention sets the question allows.
#pragma once

#include "model/Records.h"
#include "planner/BuildPlanner.h"

#include <vector>

namespace vt {

std::vector<EnhSlotRecord> SlotOptions(const Workspace& ws, const PlanQuestion& question,
                                       const PowerRecord& base);

} // namespace vt
