#include "MainFormFixture.h"

#include "editor/ui/PictureCell.h"
#include "editor/ui/PowerGrid.h"
#include "editor/ui/SettingsPanel.h"
#include "skin/CoHSpinEdit.h"
#include "windows/ui/TResultForm.h"

#include <QAction>
#include <QEnterEvent>
#include <QLabel>

namespace vt::test {
namespace {

using WindowMenuTest = MainFormTest;

void Enter(QWidget* widget) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(widget, &event);
}

TEST_F(WindowMenuTest, ResultsEntryShowsAndHidesTheResultsWindow) {
    TMainForm& window = Start();
    QAction* results = window.Action(QStringLiteral("ResultsWindow"));
    ASSERT_NE(results, nullptr);
    ASSERT_NE(window.ResultForm(), nullptr);
    results->trigger();
    EXPECT_TRUE(results->isChecked());
    EXPECT_TRUE(window.ResultForm()->isVisible());
    results->trigger();
    EXPECT_FALSE(window.ResultForm()->isVisible());
}

TEST_F(WindowMenuTest, StatusBarShowsOnlyTildeHints) {
    TMainForm& window = Start();
    QLabel* hint = window.StatusPanel(1);
    Enter(window.Settings()->Spin(QStringLiteral("Rest")));
    EXPECT_EQ(hint->text(),
              QStringLiteral(" Hint : This is the average length of rest periods between fights"));
    // A grid picture's hint is its drawing key: the panel stays as it was.
    Enter(window.Grid()->Power(3, 2));
    EXPECT_EQ(hint->text(),
              QStringLiteral(" Hint : This is the average length of rest periods between fights"));
    EXPECT_EQ(window.Hover().HoverPower, Ws().Build[1][Ws().CurrentArchetype][3][2].PowerIndex);
    Enter(window.Grid());
    EXPECT_TRUE(hint->text().startsWith(QStringLiteral(" Hint : Click power icon to toggle power.")));
    EXPECT_EQ(window.Hover().HoverPower, 0);
}

} // namespace
} // namespace vt::test
