#include "MainFormFixture.h"

#include "advisor/AdviceTexts.h"
#include "advisor/ui/TAdviceForm.h"
#include "editor/ui/SettingsPanel.h"
#include "engine/Engine.h"
#include "model/BuildLayout.h"
#include "skin/QtText.h"
#include "skin/TCoHLabels.h"
#include "skin/TCoHSpinEdit.h"
#include "support/RunCli.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QTreeWidget>

#include <nlohmann/json.hpp>

#include <functional>

namespace vt::test {
namespace {

enum Column { PowerColumn = 1, ChangeColumn = 2, AverageColumn = 5 };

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
    // Does what, then waits for the ranking it brings on screen.
    bool RankedAfter(TAdviceForm& advice, const std::function<void()>& what) {
        QSignalSpy ranked(&advice, &TAdviceForm::Ranked);
        what();
        return WaitFor([&] { return QueueDrained() && ranked.count() > 0 && !advice.Computing(); },
                       std::chrono::seconds(5));
    }
    double Shown(const AdviceGoal& goal) {
        return GoalFigure(form->Results(), Ws().CurrentComparison, Ws().CurrentArchetype, goal);
    }
    void ChooseMain(int entry) {
        form->findChild<QComboBox*>(QStringLiteral("Powerset"))->setCurrentIndex(entry - 1);
    }
    void ChooseSupport(int entry) {
        form->findChild<QAbstractButton*>(QStringLiteral("SupportPowersets"))->click();
        form->findChild<QComboBox*>(QStringLiteral("SupportPowerset"))->setCurrentIndex(entry - 27);
    }
    // The width a column's text takes, and the width it has.
    static int Needs(const QTreeWidgetItem* item, int column) {
        return item->treeWidget()->fontMetrics().horizontalAdvance(item->text(column));
    }
};

TEST_F(AdviceFormTest, MenuEntryOpensTheRankingOfTheShownEntry) {
    TAdviceForm& advice = Open();
    EXPECT_EQ(advice.windowTitle(), QStringLiteral("What next?"));
    ASSERT_EQ(advice.List()->topLevelItemCount(), 10);
    const std::vector<Advice>& ranking = advice.Ranking().Changes;
    EXPECT_DOUBLE_EQ(ranking.front().Before, Shown(AdviceGoal{}));
    EXPECT_GE(ranking[0].Gain, ranking[9].Gain);
    EXPECT_TRUE(advice.Summary()->Caption().startsWith(QStringLiteral("Blaster, Average: ")));
    EXPECT_TRUE(advice.List()->isColumnHidden(AverageColumn)) << "the goal is the average";
    for (int row = 0; row < 10; ++row) {
        const QTreeWidgetItem* item = advice.List()->topLevelItem(row);
        EXPECT_TRUE(item->text(3).startsWith(QLatin1Char('+')));
        EXPECT_TRUE(item->text(4).startsWith(QLatin1Char('+')));
        // Named as the grid writes them, without the archetype the power list adds.
        EXPECT_FALSE(item->text(PowerColumn).endsWith(QStringLiteral("(Blaster)"))) << row;
    }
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

TEST_F(AdviceFormTest, AChangeRankedForABuildEditedSinceIsNotMade) {
    TAdviceForm& advice = Open();
    // The Blaster's Rest is switched before the window has ranked the edit.
    At(1, 1).Active = !At(1, 1).Active;
    const EntryBuildTable edited = Ws().Build[Ws().CurrentComparison][Ws().CurrentArchetype];
    emit advice.List()->itemDoubleClicked(advice.List()->topLevelItem(0), 1);
    EXPECT_EQ(Ws().Build[Ws().CurrentComparison][Ws().CurrentArchetype], edited);
    EXPECT_TRUE(advice.Computing()) << "ranked again";
    EXPECT_TRUE(WaitFor([&advice] { return !advice.Computing(); }));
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

// The Blaster's Fire Shield switches Temporary Invulnerability off: against
// fire it is the best change, and the row says what it costs.
TEST_F(AdviceFormTest, ARowSaysWhatItSwitchesOffAndWhatTheAverageDoes) {
    TAdviceForm& advice = Open();
    ASSERT_TRUE(At(2, 3).Active) << "the shipped Blaster wears Temporary Invulnerability";
    ASSERT_TRUE(RankedAfter(advice, [&] { advice.TypeList()->setCurrentIndex(5); })); // Fire
    EXPECT_FALSE(advice.List()->isColumnHidden(AverageColumn));
    const std::vector<Advice>& ranking = advice.Ranking().Changes;
    int row = 0;
    while (row < static_cast<int>(ranking.size()) &&
           !(ranking[row].Change.Column == 2 && ranking[row].Change.Position == 2))
        ++row;
    ASSERT_LT(row, static_cast<int>(ranking.size())) << "Fire Shield is offered";
    const QTreeWidgetItem* item = advice.List()->topLevelItem(row);
    EXPECT_EQ(item->text(PowerColumn), QStringLiteral("Fire Shield"));
    EXPECT_EQ(item->text(ChangeColumn),
              QStringLiteral("Switch on \u2014 switches off Temporary Invulnerability"));
    const Advice& shield = ranking[row];
    EXPECT_EQ(item->text(AverageColumn), Q(FigureText(shield.AverageAfter - shield.AverageBefore, true)));
    EXPECT_DOUBLE_EQ(shield.AverageBefore, Shown(AdviceGoal{}));
}

TEST_F(AdviceFormTest, ASupportEntryIsRankedByTheMainEntriesItReaches) {
    TAdviceForm& advice = Open();
    ASSERT_TRUE(RankedAfter(advice, [&] { ChooseSupport(layout::Defender); }));
    EXPECT_EQ(Ws().CurrentArchetype, layout::Defender);
    const AdviceRanking& ranking = advice.Ranking();
    ASSERT_FALSE(ranking.Changes.empty());
    EXPECT_GT(ranking.Reach, 0);
    EXPECT_TRUE(advice.Summary()->Caption().contains(QStringLiteral("main entries its buffs reach")));
    // The figure now is the mean of what the Results window shows for them.
    const std::vector<int> reach = SupportReach(form->Results(), Ws().CurrentComparison, layout::Defender);
    EXPECT_EQ(ranking.Reach, static_cast<int>(reach.size()));
    double mean = 0;
    for (const int e : reach)
        mean +=
            GoalFigure(form->Results(), Ws().CurrentComparison, e, {}) / static_cast<double>(reach.size());
    EXPECT_NEAR(ranking.Before.Goal, mean, 1e-9 * mean);
    for (const Advice& a : ranking.Changes) EXPECT_GT(a.Gain, 0);
}

TEST_F(AdviceFormTest, WithNothingToRaiseTheWindowSaysSoInsteadOfAList) {
    TAdviceForm& advice = Open();
    // Issue 10 has no Willpower sets: the Willpower Tanker there has no power at all.
    ASSERT_TRUE(RankedAfter(advice, [&] {
        form->Tabs()->setCurrentIndex(1);
        ChooseMain(layout::WillpowerTanker);
    }));
    EXPECT_TRUE(advice.Ranking().Changes.empty());
    EXPECT_FALSE(advice.List()->isVisible());
    EXPECT_TRUE(advice.NothingText()->isVisible());
    EXPECT_EQ(advice.NothingText()->Caption(), QStringLiteral("No single change raises Average"));
}

TEST_F(AdviceFormTest, TheSlotBudgetRuleIsSaidWhenItLeavesChangesOut) {
    TAdviceForm& advice = Open();
    // At level 10 the shipped Blaster uses every slot it has.
    ASSERT_TRUE(
        RankedAfter(advice, [&] { form->Settings()->Spin(QStringLiteral("PlayerLevel"))->SetValue(10); }));
    const AdviceRanking& ranking = advice.Ranking();
    ASSERT_GT(ranking.OverBudget, 0);
    for (const Advice& a : ranking.Changes) EXPECT_NE(a.Change.Kind, ChangeKind::FillSlot);
    EXPECT_TRUE(advice.Summary()->Caption().contains(Q(BudgetNote(ranking))));
}

TEST_F(AdviceFormTest, TheColumnsFollowTheWindowAndCutTextsOnlyWhenItIsTooNarrow) {
    TAdviceForm& advice = Open();
    ASSERT_NE(advice.findChild<QSizeGrip*>(), nullptr);
    // Against fire, Fire Shield's row says what it switches off: a long text.
    ASSERT_TRUE(RankedAfter(advice, [&] { advice.TypeList()->setCurrentIndex(5); }));
    QTreeWidget& list = *advice.List();
    auto columnsFill = [&list] {
        int sum = 0;
        for (int column = 0; column < list.columnCount(); ++column)
            if (!list.isColumnHidden(column)) sum += list.columnWidth(column);
        return sum == list.viewport()->width();
    };
    auto allFit = [&list] {
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            for (const int column : {PowerColumn, ChangeColumn})
                if (Needs(list.topLevelItem(row), column) > list.columnWidth(column)) return false;
        return true;
    };

    advice.resize(1000, 500);
    EXPECT_TRUE(columnsFill());
    EXPECT_TRUE(allFit()) << "wide enough: nothing is cut";
    advice.resize(advice.minimumWidth(), 400);
    EXPECT_TRUE(columnsFill());
    EXPECT_FALSE(allFit());
    EXPECT_EQ(list.textElideMode(), Qt::ElideRight);
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        for (const int column : {PowerColumn, ChangeColumn})
            EXPECT_EQ(list.topLevelItem(row)->toolTip(column), list.topLevelItem(row)->text(column));
    EXPECT_EQ(list.geometry().bottom(), advice.height() - 15) << "the list follows the height";
}

// The program's own script of the same question gives the same rows.
TEST_F(AdviceFormTest, TheCommandLineGivesTheRowsTheWindowShows) {
    TAdviceForm& advice = Open();
    const AdviceRanking ranking = advice.Ranking();
    const CliRun run = RunCli(*temp, {"advise", "--json", "--entry", "1", "I11 Default.cohset"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json out = nlohmann::json::parse(run.out);
    EXPECT_EQ(out["summary"].get<std::string>(), RankingSummary(ranking, layout::Blaster, AdviceGoal{}));
    ASSERT_EQ(out["changes"].size(), ranking.Changes.size());
    for (std::size_t i = 0; i < ranking.Changes.size(); ++i) {
        const Advice& a = ranking.Changes[i];
        const nlohmann::json& row = out["changes"][i];
        EXPECT_EQ(row["column"].get<int>(), a.Change.Column) << i;
        EXPECT_EQ(row["position"].get<int>(), a.Change.Position) << i;
        EXPECT_EQ(row["slot"].get<int>(), a.Change.Slot) << i;
        EXPECT_EQ(row["after"].get<double>(), a.After) << i;
        EXPECT_EQ(row["average_after"].get<double>(), a.AverageAfter) << i;
    }
}

} // namespace
} // namespace vt::test
