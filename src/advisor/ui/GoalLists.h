// The three lists that name a goal in the windows that raise one: damage
// type, enemy rank and enemy level, each with its caption on its left, in one
// row. A rank counts only with a level.
#pragma once

#include "advisor/GoalScore.h"

#include <QString>

#include <array>

class QComboBox;
class QWidget;

namespace vt {

using GoalLists = std::array<QComboBox*, 3>; // damage type, rank, level

// The lists on parent from x = left, named prefix + "DamageType", "Rank", "Level".
GoalLists MakeGoalLists(QWidget* parent, const QString& prefix, int left);

// The goal the lists stand for.
AdviceGoal GoalOf(const GoalLists& lists);

} // namespace vt
