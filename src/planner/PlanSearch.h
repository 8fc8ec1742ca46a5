// One search of a plan, on its own scratch build: from the build itself (after
// "What next?"'s best change applied over and over until none gains) or from a
// random variation of it, single changes, slot moves and power swaps are tried
// in a random order and each is kept when it raises the goal, until none does.
// The search depends only on the question, the seed and its number.
#pragma once

#include "planner/PlanTrial.h"

#include <chrono>

namespace vt {

struct SearchLimits {
    std::chrono::steady_clock::time_point Deadline;
    PlanControl* Control = nullptr;

    bool Reached() const;
};

struct SearchResult {
    double Figure = 0;
    PlanTrial::State Build;
    bool Finished = false; // ran until no change raised the goal
};

// The trial starts from start; number 0 searches from it, the others from a
// variation of it drawn from seed and number.
SearchResult Search(PlanTrial& trial, const PlanTrial::State& start, const DamageRatioSettings& ratios,
                    int number, unsigned seed, const SearchLimits& limits);

} // namespace vt
