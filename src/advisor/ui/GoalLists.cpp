#include "advisor/ui/GoalLists.h"

#include "skin/QtText.h"

#include "model/Tables.h"
#include "skin/TCoHLabels.h"

#include <QComboBox>

namespace vt {

GoalLists MakeGoalLists(QWidget* parent, const QString& prefix, int left) {
    const struct {
        const char* caption;
        const char* name;
        int width;
    } places[] = {{"Damage :", "DamageType", 110}, {"Rank :", "Rank", 100}, {"Level :", "Level", 70}};
    GoalLists lists{};
    for (int i = 0; i < 3; ++i) {
        auto* caption = new TCoHText(QString::fromLatin1(places[i].caption), parent);
        caption->move(left, 31);
        auto* list = new QComboBox(parent);
        list->setObjectName(prefix + QString::fromLatin1(places[i].name));
        list->setGeometry(left + caption->width() + 4, 28, places[i].width, 20);
        caption->SetFocusControl(list);
        lists[i] = list;
        left = list->geometry().right() + 10;
    }
    for (std::string_view name : DamageTypeNames) lists[0]->addItem(Q(name));
    lists[1]->addItem(QStringLiteral("All ranks"));
    for (std::string_view name : RankNames) lists[1]->addItem(Q(name));
    lists[2]->addItem(QStringLiteral("All levels"));
    for (int level = 0; level < LevelDiffCount; ++level) lists[2]->addItem(QStringLiteral("+%1").arg(level));
    return lists;
}

AdviceGoal GoalOf(const GoalLists& lists) {
    AdviceGoal goal;
    const int type = lists[0]->currentIndex();
    goal.Type = type <= 0 ? AverageType : type - 1;
    goal.Level = lists[2]->currentIndex() - 1;
    goal.Rank = goal.Level == AllLevels ? AllRanks : lists[1]->currentIndex() - 1;
    return goal;
}

} // namespace vt
