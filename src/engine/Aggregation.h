// The headline figures of a main entry: its sustain per rank and level
// difference weighted by the enemy group's rank mix, the level shares and the
// damage split.
#pragma once

#include "engine/Engine.h"

namespace vt {

// Groups are cycled (one pass per group size) for main entries outside the
// alpha strike when the scenario asks for it.
bool CycleMode(const ComparisonRecord& comparison, int entry);

// Minion + 2.25 Lt + 4.5 Boss + 13.5 AV, or 1 when that is 0.
double RankWeightTotal(const ComparisonRecord& comparison);
// The share of rank 0..3 in the damage the group deals.
double RankShare(const ComparisonRecord& comparison, int rank);

// The last step of ATResults for main entry 1..26: copies the last cycled
// pass into the final record, then writes Results[1][c][entry].Sustainable
// and the rank-weighted rows Breakdown[1][c][entry][L][4].
void AggregateEntry(Engine& engine, int c, int entry);

} // namespace vt
