// The figure the advisor raises and how a build is scored by it. A main entry
// is scored by its own sustainable damage; a support entry, whose own figure
// is always 0, by the mean over the main entries that take its buffs and heals,
// computed as the engine gives them over.
#pragma once

#include "engine/Engine.h"

#include <string>
#include <vector>

namespace vt {

inline constexpr int AllRanks = -1;
inline constexpr int AllLevels = -1;

// One damage type (or the average) of the sustainable damage, over the
// scenario's rank mix and level shares or for one rank (or the rank mix) at one
// level difference. A rank needs a level.
struct AdviceGoal {
    int Type = AverageType;
    int Rank = AllRanks;   // 0..3: minion .. arch-villain
    int Level = AllLevels; // 0..4: +0 .. +4

    bool operator==(const AdviceGoal&) const = default;
};

// The goal's type, rank and level are figures the engine has.
bool GoalFits(const AdviceGoal& goal);
// The goal is the entry's average over every rank and level.
bool IsAverageGoal(const AdviceGoal& goal);
// "Average", "Fire", "Fire vs Boss at +2", "Fire vs all ranks at +2".
std::string GoalText(const AdviceGoal& goal);

// The goal's figure of a main entry as the engine last computed it.
double GoalFigure(const Engine& engine, int c, int entry, const AdviceGoal& goal);

// A build's figures: the goal's, and the average the entry shows.
struct BuildScore {
    double Goal = 0;
    double Average = 0;
};

// The main entries of comparison c that take support entry k's buffs and heals
// and exist in the loaded data, in entry order.
std::vector<int> SupportReach(const Engine& engine, int c, int k);

// Computes the support entries of comparison c: the main entries take over
// their buffs, so they come first.
void ComputeSupportEntries(Engine& engine, int c);

// Recomputes entry 1..29 of comparison c and scores it: a main entry by its own
// figures, a support entry by the mean of those of reach (SupportReach), which
// are recomputed after it. The other support entries must be current.
BuildScore ScoreBuild(Engine& engine, int c, int entry, const AdviceGoal& goal,
                      const std::vector<int>& reach);

} // namespace vt
