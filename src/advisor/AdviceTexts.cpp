#include "advisor/AdviceTexts.h"

#include "common/NumberText.h"
#include "editor/BuildPictures.h"
#include "editor/GridBoard.h"
#include "model/Rounding.h"
#include "model/Tables.h"

#include <cmath>

namespace vt {

namespace {

// "switches on A, B" for the effects that switch a power the given way.
std::string Switched(const std::vector<SideEffect>& effects, bool on) {
    std::string text;
    for (const SideEffect& effect : effects) {
        if (effect.On != on) continue;
        text += text.empty() ? (on ? "switches on " : "switches off ") : ", ";
        text += PowerCaption(effect.PowerIndex);
    }
    return text;
}

} // namespace

std::string FigureText(double x, bool sign) {
    if (!std::isfinite(x)) return "-";
    const double shown = RoundTo2(x) + 0.0; // no "-0.00"
    std::string text = FormatFixed(shown, 2);
    if (sign && shown >= 0) text.insert(text.begin(), '+');
    return text;
}

std::string RankingSummary(const AdviceRanking& ranking, int entry, const AdviceGoal& goal) {
    std::string text = std::string(ArchetypeLongNames[entry]) + ", " + GoalText(goal) + ": " +
                       FigureText(ranking.Before.Goal) + " dps now";
    if (entry > MainArchetypeCount)
        text += ", the mean over the " + std::to_string(ranking.Reach) + " main entries its buffs reach";
    return text;
}

std::string BudgetNote(const AdviceRanking& ranking) {
    if (ranking.OverBudget == 0) return {};
    return std::to_string(ranking.OverBudget) + (ranking.OverBudget == 1 ? " change" : " changes") +
           " left out: each would take Slots Used above Slots Available";
}

std::string NothingRaisesText(const AdviceGoal& goal) {
    return "No single change raises " + GoalText(goal);
}

std::string SideEffectText(const std::vector<SideEffect>& effects) {
    const std::string on = Switched(effects, true);
    const std::string off = Switched(effects, false);
    return on.empty() || off.empty() ? on + off : on + ", " + off;
}

std::string EnhancementCaption(const Workspace& ws, int c, const EnhSlotRecord& enhancement) {
    const std::string piece = SlotTooltip(ws, c, enhancement);
    if (!piece.empty()) return piece;
    std::string text =
        std::string(EnhClassNames[enhancement.Class]) + ' ' + std::string(GradeShortNames[enhancement.Grade]);
    if (enhancement.Level != 0)
        text += (enhancement.Level > 0 ? " +" : " ") + std::to_string(enhancement.Level);
    return text;
}

} // namespace vt
