#include "MainFormFixture.h"

#include "engine/Engine.h"
#include "planner/ui/TPlanForm.h"
#include "skin/TCoHLabels.h"

#include <QAction>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace vt::test {
namespace {

class PlanFormTest : public MainFormTest {
  protected:
    TPlanForm& Open() {
        TMainForm& window = Start();
        EXPECT_TRUE(WaitFor([this] { return QueueDrained(); }));
        window.Action(QStringLiteral("PlanWindow"))->trigger();
        return *window.PlanForm();
    }
    static bool Planned(TPlanForm& plan) {
        return WaitFor([&plan] { return !plan.Planning(); }, std::chrono::seconds(10));
    }
    double Shown(const AdviceGoal& goal) {
        return GoalFigure(form->Results(), Ws().CurrentComparison, Ws().CurrentArchetype, goal);
    }
};

TEST_F(PlanFormTest, PlansTheShownEntryAndApplyingThePlanGivesItsFigure) {
    TPlanForm& plan = Open();
    EXPECT_EQ(plan.windowTitle(), QStringLiteral("Plan"));
    EXPECT_FALSE(plan.ApplyButton()->isEnabled());
    plan.LevelList()->setCurrentIndex(3); // +2
    plan.RankList()->setCurrentIndex(3);  // boss
    plan.TypeList()->setCurrentIndex(5);  // Fire
    plan.PlanButton()->click();
    EXPECT_TRUE(plan.Planning());
    EXPECT_TRUE(plan.CancelButton()->isEnabled());
    ASSERT_TRUE(Planned(plan));

    const Plan shown = plan.Shown();
    const AdviceGoal goal = plan.Goal();
    EXPECT_EQ(goal, (AdviceGoal{dtFire, 2, 2}));
    EXPECT_DOUBLE_EQ(shown.Before, Shown(goal));
    EXPECT_DOUBLE_EQ(shown.AverageBefore, Shown(AdviceGoal{}));
    ASSERT_FALSE(shown.Steps.empty());
    EXPECT_GT(shown.After, shown.Before);
    EXPECT_EQ(plan.Steps()->topLevelItemCount(), static_cast<int>(shown.Steps.size()));
    EXPECT_TRUE(plan.Summary()->Caption().contains(QStringLiteral("\u2192")));
    EXPECT_EQ(plan.Progress()->value(), plan.Progress()->maximum());
    ASSERT_TRUE(plan.ApplyButton()->isEnabled());

    plan.ApplyButton()->click();
    EXPECT_FALSE(form->Queue().Requests().empty()) << "the clicks queue the entry";
    ASSERT_TRUE(WaitFor([this] { return QueueDrained(); }));
    EXPECT_DOUBLE_EQ(Shown(goal), shown.After);
    EXPECT_DOUBLE_EQ(Shown(AdviceGoal{}), shown.AverageAfter);
    EXPECT_FALSE(plan.ApplyButton()->isEnabled());
}

TEST_F(PlanFormTest, APlanIsNotAppliedToABuildChangedSinceAndCancelStopsTheSearch) {
    TPlanForm& plan = Open();
    plan.PlanButton()->click();
    ASSERT_TRUE(Planned(plan));
    ASSERT_TRUE(plan.ApplyButton()->isEnabled());
    // The player switches a power before applying.
    const EntryBuildTable before = Ws().Build[Ws().CurrentComparison][Ws().CurrentArchetype];
    At(3, 5).Active = !At(3, 5).Active;
    const EntryBuildTable edited = Ws().Build[Ws().CurrentComparison][Ws().CurrentArchetype];
    plan.ApplyButton()->click();
    EXPECT_EQ(Ws().Build[Ws().CurrentComparison][Ws().CurrentArchetype], edited);
    EXPECT_NE(edited, before);
    EXPECT_FALSE(plan.ApplyButton()->isEnabled());
    EXPECT_TRUE(plan.Summary()->Caption().contains(QStringLiteral("plan again")));

    plan.PlanButton()->click();
    ASSERT_TRUE(plan.Planning());
    plan.CancelButton()->click();
    EXPECT_TRUE(WaitFor([&plan] { return !plan.Planning(); }, std::chrono::milliseconds(500)));
    EXPECT_TRUE(plan.PlanButton()->isEnabled());
}

} // namespace
} // namespace vt::test
