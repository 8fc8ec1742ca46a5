#include "MainFormFixture.h"

#include "common/NumberText.h"
#include "editor/ui/SettingsPanel.h"
#include "skin/TCoHCheckBox.h"
#include "skin/TCoHLabels.h"
#include "skin/TCoHSpinEdit.h"
#include "windows/ui/TAccuracyForm.h"
#include "windows/ui/THealthForm.h"

#include <QAction>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QWheelEvent>

namespace vt::test {
namespace {

using AccuracyWindowTest = MainFormTest;
using HealthWindowTest = MainFormTest;

TEST_F(AccuracyWindowTest, ShowsTheTableOfTheComparisonOnScreen) {
    TMainForm& window = Start();
    Ws().AccuracyTable[2][arBoss][3] = 0.755;
    window.Action(QStringLiteral("AccuracyWindow"))->trigger();
    TAccuracyForm& accuracy = *window.AccuracyForm();
    EXPECT_EQ(accuracy.windowTitle(), QStringLiteral("Accuracy"));
    EXPECT_EQ(accuracy.Cell(arMinion, 0)->Caption(),
              QString::fromStdString(AccuracyCellText(Ws().AccuracyTable[1], arMinion, 0)));

    window.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(accuracy.Cell(arBoss, 3)->Caption(), QStringLiteral("75.50% "));

    // Hidden, the window is not refilled; its next show is.
    accuracy.close();
    Ws().AccuracyTable[1][arBoss][3] = 0.5;
    window.Tabs()->setCurrentIndex(0);
    EXPECT_EQ(accuracy.Cell(arBoss, 3)->Caption(), QStringLiteral("75.50% "));
    window.Action(QStringLiteral("AccuracyWindow"))->trigger();
    EXPECT_EQ(accuracy.Cell(arBoss, 3)->Caption(), QStringLiteral("50.00% "));
}

TEST_F(HealthWindowTest, ShowsBaseOrCappedHitPointsAtThePlayerLevel) {
    TMainForm& window = Start();
    window.Action(QStringLiteral("HealthWindow"))->trigger();
    THealthForm& health = *window.HealthForm();
    EXPECT_EQ(health.windowTitle(), QStringLiteral("Health"));
    QTableWidget* grid = health.Grid();
    EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), QStringLiteral("Kheldian"));
    EXPECT_EQ(grid->item(49, 0)->text(), QStringLiteral("50"));
    EXPECT_EQ(grid->item(49, 1)->text(), QString::fromStdString(FormatFixed(Ws().HealthTable[1][1][50], 2)));
    EXPECT_EQ(health.CurrentRow(), Ws().Comparisons[1].PlayerLevel);

    QTest::mouseClick(health.MaxHealthCap(), Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_EQ(grid->item(49, 1)->text(),
              QString::fromStdString(FormatFixed(Ws().MaxHealthTable[1][1][50], 2)));
    QTest::mouseClick(health.MaxHealthCap(), Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_EQ(grid->item(49, 1)->text(), QString::fromStdString(FormatFixed(Ws().HealthTable[1][1][50], 2)));
}

TEST_F(HealthWindowTest, ScrollsByWholeRows) {
    TMainForm& window = Start();
    window.Action(QStringLiteral("HealthWindow"))->trigger();
    QTableWidget* grid = window.HealthForm()->Grid();
    QScrollBar* bar = grid->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Wherever the bar stands, the first row in view starts at the top.
    for (int step = 0; step <= bar->maximum(); ++step) {
        bar->setValue(step);
        const int top = grid->rowAt(0);
        ASSERT_GE(top, 0);
        EXPECT_EQ(grid->visualRect(grid->model()->index(top, 0)).top(), 0) << "bar at " << step;
    }
    // A turn of the wheel moves the view by rows too.
    bar->setValue(0);
    QWheelEvent wheel(QPointF(50, 50), grid->viewport()->mapToGlobal(QPointF(50, 50)), {}, {0, -120},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    EXPECT_GT(grid->rowAt(0), 0);
    EXPECT_EQ(grid->visualRect(grid->model()->index(grid->rowAt(0), 0)).top(), 0);
    // Also at the end of the range, however it is reached.
    for (int turn = 0; turn < 30; ++turn) QApplication::sendEvent(grid->viewport(), &wheel);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(grid->visualRect(grid->model()->index(grid->rowAt(0), 0)).top(), 0);
}

TEST_F(HealthWindowTest, DoubleClickSetsThePlayerLevelWithoutRecomputing) {
    TMainForm& window = Start();
    ASSERT_TRUE(WaitFor([this] { return QueueDrained(); }));
    window.Action(QStringLiteral("HealthWindow"))->trigger();
    QTableWidget* grid = window.HealthForm()->Grid();
    QApplication::setActiveWindow(window.HealthForm());
    grid->scrollToItem(grid->item(31, 0));
    const QPoint at = grid->visualItemRect(grid->item(31, 2)).center();
    // A double click as the system delivers it: a click, then the second press.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Ws().Comparisons[1].PlayerLevel, 32);
    EXPECT_EQ(window.Settings()->Spin(QStringLiteral("PlayerLevel"))->Value(), 32);
    EXPECT_TRUE(window.Queue().Requests().empty());

    // A level typed in the main window moves the grid's row.
    TCoHSpinEdit* level = window.Settings()->Spin(QStringLiteral("PlayerLevel"));
    level->setFocus();
    level->selectAll();
    QTest::keyClicks(level, QStringLiteral("12"));
    EXPECT_EQ(window.HealthForm()->CurrentRow(), 12);
}

} // namespace
} // namespace vt::test
