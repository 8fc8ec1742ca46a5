#include "MainFormFixture.h"

#include "advisor/ui/TAdviceForm.h"
#include "engine/Engine.h"

#include <QAction>
#include <QComboBox>
#include <QTreeWidget>

namespace vt::test {
namespace {

class AdviceFormTest : public MainFormTest {
  protected:
    TAdviceForm& Open() {
        TMainForm& window = Start();
        EXPECT_TRUE(WaitFor([this] { return QueueDrained(); }));
        window.Action(QStringLiteral("WhatnextWindow"))->trigger();
        TAdviceForm& advice = *window.AdviceForm();
        EXPECT_TRUE(Ranked(advice));
        return advice;
    }
    static bool Ranked(TAdviceForm& advice) {
        return WaitFor([&advice] { return !advice.Computing() && advice.List()->topLevelItemCount() > 0; });
    }
    double Shown(const AdviceGoal& goal) {
        return GoalFigure(form->Results(), Ws().CurrentComparison, Ws().CurrentArchetype, goal);
    }
};

TEST_F(AdviceFormTest, MenuEntryOpensTheRankingOfTheShownEntry) {
    TAdviceForm& advice = Open();
    EXPECT_EQ(advice.windowTitle(), QStringLiteral("What next?"));
    ASSERT_EQ(advice.List()->topLevelItemCount(), 10);
    const std::vector<Advice>& ranking = advice.Ranking().Changes;
    EXPECT_DOUBLE_EQ(ranking.front().Before, Shown(AdviceGoal{}));
    EXPECT_GE(ranking[0].Gain, ranking[9].Gain);
    EXPECT_TRUE(advice.List()->topLevelItem(0)->text(3).startsWith(QLatin1Char('+')));
    EXPECT_TRUE(advice.List()->topLevelItem(0)->text(4).startsWith(QLatin1Char('+')));
    advice.close();
    EXPECT_FALSE(form->Action(QStringLiteral("WhatnextWindow"))->isChecked());
}

TEST_F(AdviceFormTest, DoubleClickMakesTheChangeAndTheRecalculationGivesItsFigure) {
    TAdviceForm& advice = Open();
    const Advice top = advice.Ranking().Changes.front();
    const BuildChange change = top.Change;
    QTreeWidgetItem* row = advice.List()->topLevelItem(0);
    emit advice.List()->itemDoubleClicked(row, 1);

    const BuildSlotRecord& position = At(change.Column, change.Position);
    if (change.Slot == 0) {
        EXPECT_EQ(position.Active, change.Kind == ChangeKind::PowerOn);
    } else {
        EXPECT_EQ(position.Slots[change.Slot], change.Enhancement);
    }
    EXPECT_FALSE(form->Queue().Requests().empty()) << "the click queues the entry";
    ASSERT_TRUE(WaitFor([this] { return QueueDrained(); }));
    EXPECT_DOUBLE_EQ(Shown(AdviceGoal{}), top.After);
    // Ranked again from the new build.
    ASSERT_TRUE(Ranked(advice));
    EXPECT_DOUBLE_EQ(advice.Ranking().Changes.front().Before, top.After);
}

TEST_F(AdviceFormTest, ARankNeedsALevelAndTheListsAreKept) {
    TAdviceForm& advice = Open();
    EXPECT_FALSE(advice.RankList()->isEnabled());
    advice.LevelList()->setCurrentIndex(3); // +2
    EXPECT_TRUE(advice.RankList()->isEnabled());
    advice.RankList()->setCurrentIndex(3); // boss
    advice.TypeList()->setCurrentIndex(5); // Fire
    ASSERT_TRUE(Ranked(advice));
    const AdviceGoal goal = advice.Goal();
    EXPECT_EQ(goal.Type, dtFire);
    EXPECT_EQ(goal.Rank, 2);
    EXPECT_EQ(goal.Level, 2);
    EXPECT_DOUBLE_EQ(advice.Ranking().Changes.front().Before, Shown(goal));
    EXPECT_EQ(form->Prefs().AdviceLists, (std::array<int, 3>{5, 3, 3}));
}

} // namespace
} // namespace vt::test
