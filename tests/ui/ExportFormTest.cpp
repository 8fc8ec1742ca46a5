#include "MainFormFixture.h"

#include "skin/TCoHButton.h"
#include "skin/TCoHCheckBox.h"
#include "windows/ForumCopy.h"
#include "windows/ui/ArchetypeSelection.h"
#include "windows/ui/TExportForm.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

namespace vt::test {
namespace {

class ExportFormTest : public MainFormTest {
  protected:
    TExportForm& Open() {
        TMainForm& window = Start();
        window.Action(QStringLiteral("ExportWindow"))->trigger();
        return *window.ExportForm();
    }

    static bool Holds(const ForumLines& lines, std::string_view part) {
        return std::any_of(lines.begin(), lines.end(),
                           [part](const std::string& line) { return line.find(part) != std::string::npos; });
    }
};

TEST_F(ExportFormTest, MenuEntryOpensTheWindowWithTextAndPreview) {
    TExportForm& exported = Open();
    EXPECT_TRUE(exported.isVisible());
    EXPECT_EQ(exported.windowTitle(), QStringLiteral("Export"));
    ASSERT_FALSE(exported.ExportText().empty());
    EXPECT_TRUE(exported.ExportText()[0].starts_with("[b][url="));
    const QString shown = exported.Preview()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Settings:")));
    EXPECT_FALSE(shown.contains(QStringLiteral("[b]")));
    // The comparison boxes carry the comparisons' titles.
    EXPECT_EQ(exported.OptionBox(1)->text(), QString::fromStdString(Ws().Comparisons[1].Title));
    EXPECT_TRUE(exported.TargetButton(ftEuroCoH)->isChecked());
    exported.close();
    EXPECT_FALSE(form->Action(QStringLiteral("ExportWindow"))->isChecked());
}

TEST_F(ExportFormTest, EveryChoiceRebuildsTheTextAndIsKept) {
    TExportForm& exported = Open();
    ASSERT_TRUE(Holds(exported.ExportText(), "Ratios"));
    QTest::mouseClick(exported.OptionBox(4), Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_FALSE(form->Prefs().ExportOptions[4]);
    EXPECT_FALSE(Holds(exported.ExportText(), "Ratios"));

    ASSERT_TRUE(Holds(exported.ExportText(), "Blaster"));
    QTest::mouseClick(exported.Selection()->Box(1), Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_FALSE(form->Prefs().ExportSelection[1]);
    EXPECT_FALSE(Holds(exported.ExportText(), "Blaster"));
    QTest::mouseClick(exported.Selection()->SetAllButton(GameSide::CoH), Qt::LeftButton);
    EXPECT_TRUE(form->Prefs().ExportSelection[1]);
    EXPECT_TRUE(Holds(exported.ExportText(), "Blaster"));
}

TEST_F(ExportFormTest, TargetRecoloursThePreviewAndCopyUsesItsColourWord) {
    TExportForm& exported = Open();
    QTest::mouseClick(exported.TargetButton(ftUSCoV), Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_EQ(form->Prefs().ForumTarget, ftUSCoV);
    EXPECT_EQ(exported.Preview()->palette().color(QPalette::Base), QColor(96, 37, 38));
    QTest::mouseClick(exported.CopyButton(), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("[b][color:yellow]Settings:[/color][/b]\n")));

    QTest::mouseClick(exported.TargetButton(ftEuroCoV), Qt::LeftButton, {}, QPoint(4, 8));
    QTest::mouseClick(exported.CopyButton(), Qt::LeftButton);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("[color:red]Settings:")));
    // The text itself keeps its plain tag.
    EXPECT_TRUE(Holds(exported.ExportText(), "[color]Settings:"));
}

TEST_F(ExportFormTest, WholeRowsOfCodeShowWithoutScrollingSideways) {
    TExportForm& exported = Open();
    QTextEdit* preview = exported.Preview();
    const QString shown = preview->toPlainText();
    ASSERT_TRUE(shown.contains(QStringLiteral("Psionic")));
    // The text is laid out no wider than the view.
    EXPECT_LE(preview->document()->size().width(), preview->viewport()->width());
    // Every row of the results table stays on one line of the view.
    for (QTextBlock block = preview->document()->begin(); block.isValid(); block = block.next())
        if (block.text().contains(QStringLiteral("Average")) ||
            block.text().startsWith(QStringLiteral("Blaster"))) {
            preview->document()->documentLayout()->blockBoundingRect(block); // lays the block out
            EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
        }
}

TEST_F(ExportFormTest, ResultsRebuildAndRenamingRefreshTheTextWhileShown) {
    TExportForm& exported = Open();
    // A title with a "[" that starts no tag is drawn as it stands.
    auto* name = form->findChild<QLineEdit*>(QStringLiteral("ComparisonName"));
    ASSERT_NE(name, nullptr);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Tank & [test"));
    EXPECT_TRUE(Holds(exported.ExportText(), "Tank & [test"));
    EXPECT_TRUE(exported.Preview()->toPlainText().contains(QStringLiteral("Tank & [test")));
    EXPECT_EQ(exported.OptionBox(1)->text(), QStringLiteral("Tank && [test"));

    // Hidden, the window leaves its text alone; showing it builds it afresh.
    exported.close();
    Ws().Comparisons[2].Title = "Renamed elsewhere";
    form->BuildTree(true);
    EXPECT_FALSE(Holds(exported.ExportText(), "Renamed elsewhere"));
    form->Action(QStringLiteral("ExportWindow"))->trigger();
    EXPECT_TRUE(Holds(exported.ExportText(), "Renamed elsewhere"));
    // A rebuild keeps the part of the preview the player scrolled to.
    QScrollBar* scroll = exported.Preview()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 300);
    scroll->setValue(300);
    Ws().Comparisons[2].Title = "Rebuilt by the results";
    form->BuildTree(false);
    EXPECT_TRUE(Holds(exported.ExportText(), "Rebuilt by the results"));
    EXPECT_EQ(scroll->value(), 300);
}

} // namespace
} // namespace vt::test
