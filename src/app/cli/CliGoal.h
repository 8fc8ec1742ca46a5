// What the verbs that rank or plan builds share: the goal named by --type,
// --rank and --level, and the texts of their figures and enhancements.
#pragma once

#include "advisor/BuildAdvisor.h"

#include <optional>
#include <string>

namespace vt::cli {

// The goal the options name, or nothing with the reason on stderr.
std::optional<AdviceGoal> GoalNamed(const std::string& type, const std::string& rank, int level);

// "Blaster/Fire Blast, Fire, Boss +2".
std::string GoalText(int entry, const AdviceGoal& goal);

// One enhancement in the comparison file's notation: "RES(S0)".
std::string EnhancementText(const EnhSlotRecord& slot);

// A figure with its sign and two decimals: "+9.77".
std::string Figure(double x);

} // namespace vt::cli
