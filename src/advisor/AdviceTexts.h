// The words of a ranking, the same in the "What next?" window and in
// veltrane-cli: the summary line, the slot budget note and a change's side
// effects. Powers are named as the grid writes them.
#pragma once

#include "advisor/BuildAdvisor.h"

#include <string>
#include <vector>

namespace vt {

// "Blaster, Average: 132.47 dps now"; for a support entry followed by ", the
// mean over the 13 main entries its buffs reach".
std::string RankingSummary(const AdviceRanking& ranking, int entry, const AdviceGoal& goal);
// "3 changes left out: each would take Slots Used above Slots Available", or
// nothing when the rule left none out.
std::string BudgetNote(const AdviceRanking& ranking);
// "No single change raises Fire vs Boss at +2".
std::string NothingRaisesText(const AdviceGoal& goal);
// "switches off Temporary Invulnerability"; "switches on Black Dwarf, switches
// off Gravity Shield, Penumbral Shield"; nothing without side effects.
std::string SideEffectText(const std::vector<SideEffect>& effects);
// An enhancement a change puts in: "Recharge SO", "Defense IO +2", or the
// set piece's name for a piece of a set.
std::string EnhancementCaption(const Workspace& ws, int c, const EnhSlotRecord& enhancement);
// A figure with two decimals, signed when asked; "-" when it is not a number.
std::string FigureText(double x, bool sign = false);

} // namespace vt
