// The steps that lead from a build to the one a search found: each is a click
// that brings the build closer to the target (the order of a power's slots
// does not matter), and of those the rules accept the one that raises the goal
// most comes first; once Cancel or the time limit is reached, the first the
// rules accept. Each step's figures are the ones the build has after it.
#pragma once

#include "planner/PlanSearch.h"
#include "planner/PlanTrial.h"

#include <vector>

namespace vt {

// The trial holds the build the steps start from and is left where they end;
// the steps stop early should no accepted click bring the build closer.
std::vector<PlanStep> StepsTowards(PlanTrial& trial, const EntryBuildTable& target,
                                   const SearchLimits& limits);

} // namespace vt
