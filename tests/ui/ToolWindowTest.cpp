#include "MainFormFixture.h"

#include "editor/ui/PictureCell.h"
#include "editor/ui/PowerGrid.h"
#include "windows/ui/TToolForm.h"

#include <QAction>
#include <QEnterEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

namespace vt::test {
namespace {

using ToolWindowTest = MainFormTest;

// What every Window menu entry opens: a tool window of the main window whose
// system title is its caption, that clears the hovered power when the mouse
// comes over it (the power window excepted) and unticks its entry on closing.
// Each window is made on its first show, not at start-up.
TEST_F(ToolWindowTest, EveryWindowEntryOpensAToolWindowThatBehavesAlike) {
    TMainForm& window = Start();
    // Low on the right of the screen, the offsets of the first shows would
    // put every tool window partly out of reach.
    const QRect area = window.screen()->availableGeometry();
    window.move(area.right() - 200, area.bottom() - 150);
    QMenu* menu = nullptr;
    for (QAction* top : window.menuBar()->actions())
        if (top->text() == QStringLiteral("&Window")) menu = top->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    for (QAction* entry : menu->actions()) {
        if (entry->isSeparator()) continue;
        const QString name = entry->text();
        const QList<TToolForm*> before = window.findChildren<TToolForm*>();
        entry->trigger();
        TToolForm* shown = nullptr;
        for (TToolForm* form : window.findChildren<TToolForm*>())
            if (form->isVisible()) shown = form;
        ASSERT_NE(shown, nullptr) << name.toStdString();
        EXPECT_EQ(shown->parentWidget(), &window) << name.toStdString();
        EXPECT_TRUE(shown->windowFlags().testFlag(Qt::Tool)) << name.toStdString();
        EXPECT_FALSE(shown->Title().isEmpty()) << name.toStdString();
        EXPECT_EQ(shown->windowTitle(), shown->Title()) << name.toStdString();
        const QRect placed = shown->frameGeometry();
        EXPECT_TRUE(area.contains(placed.topLeft())) << name.toStdString();
        if (placed.width() <= area.width() && placed.height() <= area.height()) {
            EXPECT_TRUE(area.contains(placed)) << name.toStdString();
        }

        QEnterEvent over(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(window.Grid()->Power(3, 2), &over);
        ASSERT_NE(window.Hover().HoverPower, 0);
        QApplication::sendEvent(shown, &over);
        EXPECT_EQ(window.Hover().HoverPower == 0, name != QStringLiteral("Power")) << name.toStdString();

        shown->close();
        EXPECT_FALSE(entry->isChecked()) << name.toStdString();
        EXPECT_FALSE(shown->isVisible()) << name.toStdString();
        // Made on its first show, and only once: the next show brings back the same window.
        EXPECT_EQ(window.findChildren<TToolForm*>().size(), before.size() + 1) << name.toStdString();
        entry->trigger();
        EXPECT_TRUE(shown->isVisible()) << name.toStdString();
        EXPECT_EQ(window.findChildren<TToolForm*>().size(), before.size() + 1) << name.toStdString();
        shown->close();
    }
}

// The first place of a tool window, inside the available area of screens of
// every size: moved no further than needed, the top left kept in reach.
TEST(PlaceInsideTest, MovesAWindowNoFurtherThanIntoTheArea) {
    const QRect small(0, 0, 1024, 728), large(0, 0, 1600, 1160), second(1600, 30, 1280, 994);
    const struct {
        QRect area, place;
        QPoint expected;
    } cases[] = {
        {large, QRect(560, 150, 640, 470), QPoint(560, 150)},    // fits: stays
        {small, QRect(560, 150, 640, 470), QPoint(384, 150)},    // over the right edge
        {small, QRect(500, 500, 300, 400), QPoint(500, 328)},    // over the bottom
        {small, QRect(-80, -20, 300, 200), QPoint(0, 0)},        // over the top left
        {small, QRect(100, 100, 1200, 900), QPoint(0, 0)},       // larger than the area
        {second, QRect(2700, 900, 400, 300), QPoint(2480, 724)}, // a second screen's area
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceInside(c.area, c.place), c.expected) << c.place.x() << "," << c.place.y();
}

} // namespace
} // namespace vt::test
