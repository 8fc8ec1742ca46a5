#include "MainFormFixture.h"

#include "editor/ui/PictureCell.h"
#include "editor/ui/PowerGrid.h"
#include "editor/ui/SettingsPanel.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHSpinEdit.h"
#include "windows/ui/ResultTree.h"
#include "windows/ui/TAccuracyForm.h"
#include "windows/ui/TResultForm.h"

#include <QAction>
#include <QComboBox>
#include <QEnterEvent>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTimer>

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

    // Closing a tool window unticks its entry.
    QAction* accuracy = window.Action(QStringLiteral("AccuracyWindow"));
    accuracy->trigger();
    QWidget* shown = window.AccuracyForm();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    shown->close();
    EXPECT_FALSE(accuracy->isChecked());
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

// The tool windows' hints reach the main window's status line.
TEST_F(WindowMenuTest, ResultsWindowHintsReachTheStatusBar) {
    TMainForm& window = Start();
    window.Action(QStringLiteral("ResultsWindow"))->trigger();
    QLabel* hint = window.StatusPanel(1);
    Enter(window.Settings()->Spin(QStringLiteral("Rest")));
    Enter(window.ResultForm()->Tree());
    EXPECT_EQ(hint->text(), QStringLiteral(" Hint : Double click lines to expand or collapse grid"));
}

TEST_F(WindowMenuTest, EditEntriesFollowTheArchetypeOnScreen) {
    TMainForm& window = Start();
    auto* list = window.findChild<QComboBox*>(QStringLiteral("Powerset"));
    list->setCurrentIndex(0); // Blaster
    EXPECT_FALSE(window.Action(QStringLiteral("CopyScrapperPowers"))->isEnabled());
    list->setCurrentIndex(6); // the first Scrapper
    EXPECT_EQ(Ws().CurrentArchetype, 7);
    EXPECT_TRUE(window.Action(QStringLiteral("CopyScrapperPowers"))->isEnabled());
    EXPECT_FALSE(window.Action(QStringLiteral("CopyBrutePowers"))->isEnabled());

    // Setting every power's set flag asks which archetypes to change; Cancel changes none.
    const std::size_t queued = window.Queue().Requests().size();
    answers.assign({Answer::Cancel});
    window.Action(QStringLiteral("IncludeIO"))->trigger();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().Text, "Set on all archetypes and powersets");
    EXPECT_EQ(messages.back().Buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(window.Queue().Requests().size(), queued);
    window.Action(QStringLiteral("IncludeIO"))->trigger(); // Yes
    EXPECT_TRUE(Ws().Build[1][1][1][1].IOSetInclude);
}

TEST_F(WindowMenuTest, AboutShowsItsTextsAndOkClosesIt) {
    TMainForm& window = Start();
    QTimer::singleShot(50, [&] {
        QWidget* about = window.findChild<QWidget*>(QStringLiteral("AboutForm"));
        ASSERT_NE(about, nullptr);
        EXPECT_TRUE(about->isVisible());
        QStringList texts;
        for (QLabel* label : about->findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue; // the picture
            texts << label->text();
            // Solid white bold lines on the black window: no pixel of a line is
            // grey, as smoothed lines would be at their edges.
            EXPECT_EQ(QFontInfo(label->font()).weight(), QFont::Bold) << label->text().toStdString();
            const QImage drawn = label->grab().toImage();
            int white = 0, grey = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const int level = qGray(drawn.pixel(x, y));
                    white += level == 255;
                    grey += level > 0 && level < 255;
                }
            }
            EXPECT_GT(white, 50) << label->text().toStdString();
            EXPECT_EQ(grey, 0) << label->text().toStdString();
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("City of Heroes & Villains")));
        EXPECT_TRUE(texts.contains(QStringLiteral("v4.3.0")));
        QTest::mouseClick(about->findChild<QWidget*>(QStringLiteral("AboutOK")), Qt::LeftButton);
    });
    window.Action(QStringLiteral("AboutItem"))->trigger(); // returns once closed
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("AboutForm"))->isVisible());

    // Enter and Esc close it too, as they close the message box.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        bool closedByKey = false;
        QTimer::singleShot(50, [&] {
            QWidget* about = window.findChild<QWidget*>(QStringLiteral("AboutForm"));
            QWidget* ok = about->findChild<QWidget*>(QStringLiteral("AboutOK"));
            ok->setFocus();
            QTest::keyClick(ok, key);
            closedByKey = !about->isVisible();
            if (!closedByKey) about->close(); // ends the modal loop all the same
        });
        window.Action(QStringLiteral("AboutItem"))->trigger();
        EXPECT_TRUE(closedByKey) << key;
    }
}

} // namespace
} // namespace vt::test
