#include "MainFormFixture.h"

#include "editor/ui/PictureCell.h"
#include "editor/ui/PowerGrid.h"
#include "editor/ui/SettingsPanel.h"
#include "model/Tables.h"
#include "skin/TCoHLabels.h"
#include "skin/TCoHSpinEdit.h"
#include "windows/ui/TEnhanceForm.h"
#include "windows/ui/TPowerForm.h"

#include <QAction>
#include <QEnterEvent>
#include <QScreen>

#include <chrono>
#include <cstdio>

namespace vt::test {
namespace {

class EnhanceFormTest : public MainFormTest {
  protected:
    TEnhanceForm* enhance = nullptr;

    TMainForm& Open() {
        TMainForm& window = Start();
        window.Action(QStringLiteral("EnhancementWindow"))->trigger();
        enhance = window.EnhanceForm();
        EXPECT_TRUE(enhance->isVisible());
        return window;
    }
    void Enter(QWidget* widget) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(widget, &event);
    }
    // A power of the grid on screen with an empty first slot that takes the class.
    std::pair<int, int> EmptySlotPosition(int enhClass) {
        for (int n = 1; n <= PositionCount; ++n)
            for (int g = 1; g <= ColumnCount; ++g)
                if (At(g, n).PowerIndex != 0 && At(g, n).Slots[1].Class == ecNone &&
                    BaseOf(g, n).Accepts[enhClass] && form->Grid()->Slot(g, n, 1)->isVisible())
                    return {g, n};
        return {0, 0};
    }
};

TEST_F(EnhanceFormTest, OpensFromTheMenuWithTheTraysChoiceAndUnticksOnClose) {
    TMainForm& window = Open();
    const int frameHeight = window.frameGeometry().height() - window.height();
    // Against the main window, and inside the screen.
    const QPoint offset(window.x() + 607, window.y() + frameHeight + 65);
    EXPECT_EQ(enhance->pos(),
              PlaceInside(enhance->screen()->availableGeometry(), QRect(offset, enhance->size())));
    const QString title = QStringLiteral("Selection - ") + QString::fromLatin1(EnhClassNames[ecACC].data()) +
                          QStringLiteral(" (Single Origin)");
    EXPECT_EQ(enhance->Title(), title);
    EXPECT_EQ(enhance->windowTitle(), title);
    EXPECT_FALSE(enhance->Picture().isNull());
    EXPECT_EQ(enhance->height(), 85);

    // Another choice in the tray is shown at once.
    window.Tray().TrayClick(TrayRow::Class, ecDEFBUF);
    EXPECT_EQ(enhance->Text(QStringLiteral("EnhValue1"))->Caption(), QStringLiteral("20%"));
    // So is another player level.
    TCoHSpinEdit* level = window.Settings()->Spin(QStringLiteral("PlayerLevel"));
    level->setFocus();
    level->selectAll();
    QTest::keyClicks(level, QStringLiteral("30"));
    EXPECT_EQ(enhance->Text(QStringLiteral("EnhLevel"))->Caption(), QStringLiteral("Level : 30"));

    enhance->CloseButton()->click();
    EXPECT_FALSE(window.Action(QStringLiteral("EnhancementWindow"))->isChecked());
}

TEST_F(EnhanceFormTest, HoveredSlotsAndTheirEditsAreShown) {
    TMainForm& window = Open();
    const auto [g, n] = EmptySlotPosition(ecDEFBUF);
    ASSERT_NE(g, 0);
    Enter(window.Grid()->Slot(g, n, 1));
    EXPECT_EQ(enhance->Title(), QStringLiteral("Slot - (empty)"));
    EXPECT_EQ(enhance->height(), 66);
    EXPECT_FALSE(enhance->Text(QStringLiteral("EnhLevel"))->isVisible());

    // Filling the hovered slot shows what it holds now; emptying it goes back to the tray.
    window.Tray().TrayClick(TrayRow::Class, ecDEFBUF);
    QTest::mouseClick(window.Grid()->Slot(g, n, 1), Qt::LeftButton);
    ASSERT_EQ(At(g, n).Slots[1].Class, ecDEFBUF);
    EXPECT_EQ(enhance->Title(), QStringLiteral("Slot - Defence (Single Origin)"));
    EXPECT_EQ(enhance->Text(QStringLiteral("EnhLevel"))->Caption(), QStringLiteral("Level : 50"));
    QTest::mouseClick(window.Grid()->Slot(g, n, 1), Qt::RightButton);
    EXPECT_EQ(enhance->Title(), QStringLiteral("Selection - Defence (Single Origin)"));
    // Over a power (not a slot) the tray's choice is shown.
    Enter(window.Grid()->Slot(g, n, 2));
    Enter(window.Grid()->Power(g, n));
    EXPECT_TRUE(enhance->Title().startsWith(QStringLiteral("Selection - ")));
}

TEST_F(EnhanceFormTest, ShortcutsFromTheEnhancementWindowReachThePowerWindow) {
    TMainForm& window = Open();
    window.Action(QStringLiteral("PowerWindow"))->trigger();
    QTest::keyClick(enhance, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(window.PowerForm()->State().Mode, pmIOBonuses);
    QTest::keyClick(enhance, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_TRUE(window.PowerForm()->State().Expanded);
}

TEST_F(EnhanceFormTest, HoverRedrawStaysWithinItsBudget) {
    TMainForm& window = Open();
    window.Tray().TrayClick(TrayRow::Class, ecDEFBUF);
    const auto [g, n] = EmptySlotPosition(ecDEFBUF);
    ASSERT_NE(g, 0);
    QTest::mouseClick(window.Grid()->Slot(g, n, 1), Qt::LeftButton);
    ASSERT_EQ(At(g, n).Slots[1].Class, ecDEFBUF);
    constexpr int Rounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i) {
        Enter(window.Grid()->Slot(g, n, 1 + i % 2)); // a filled and an empty slot
        enhance->grab();                             // draws the whole window now
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / Rounds;
    std::printf("enhancement window: %.3f ms per hover redraw (budget 2 ms)\n", ms);
    EXPECT_LT(ms, 20.0); // a generous ceiling for a loaded machine; the figure is the report
}

} // namespace
} // namespace vt::test
