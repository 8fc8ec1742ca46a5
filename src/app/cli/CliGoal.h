// What the verbs that rank or plan builds share: the goal named by --type,
// --rank and --level, and an enhancement's text.
#pragma once

#include "advisor/GoalScore.h"
#include "model/Records.h"

#include <optional>
#include <string>

namespace vt::cli {

// The goal the options name, or nothing with the reason on stderr.
std::optional<AdviceGoal> GoalNamed(const std::string& type, const std::string& rank, int level);

// One enhancement in the comparison file's notation: "RES(S0)".
std::string EnhancementText(const EnhSlotRecord& slot);

} // namespace vt::cli
