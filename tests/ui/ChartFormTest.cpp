#include "windows/ui/charts/TChartForm.h"

#include "MainFormFixture.h"
#include "app/core/StartupRun.h"
#include "engine/ATResults.h"
#include "model/BuildPositions.h"
#include "model/Rounding.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHCheckBox.h"
#include "skin/TCoHLabels.h"
#include "windows/ChartSeries.h"
#include "windows/ui/charts/ChartView.h"

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

namespace vt::test {
namespace {

// The window over both shipped default comparisons, computed as at start-up.
class ChartFormTest : public ::testing::Test {
  protected:
    ChartFormTest() {
        TestApplication();
        run = RunStartup(Preferences{}, VELTRANE_BIN_DIR);
        form = std::make_unique<TChartForm>(
            *run->Model, *run->Results,
            ChartChoices{run->Prefs.ChartSelection, run->Prefs.ChartDamageTypes, run->Prefs.ChartLists},
            nullptr);
    }

    void SetUp() override { ASSERT_EQ(run->Opened, 2) << "the default comparisons beside the program"; }

    void Show() {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void Choose(ChartList list, int item) { form->List(list)->setCurrentIndex(item); }
    QLineSeries* Series(int i) const { return form->Chart()->Series(i); }
    int ShownSeries(bool groupC) const {
        int shown = 0;
        for (int i = groupC ? ChartGroupSize : 0; i < (groupC ? ChartSeriesCount : ChartGroupSize); ++i)
            shown += Series(i)->isVisible();
        return shown;
    }
    // A point on a series' line, in the view, as far from every other shown
    // series' line as the line allows, so that a click there can only reach it.
    QPoint OnLine(int i) const {
        QChart* chart = form->Chart()->chart();
        const auto at = [&](int s, int k) { return chart->mapToPosition(Series(s)->at(k), Series(s)); };
        const auto distance = [](QPointF p, QPointF a, QPointF b) {
            const QPointF ab = b - a;
            const double length = QPointF::dotProduct(ab, ab);
            const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
            const QPointF d = p - (a + t * ab);
            return std::hypot(d.x(), d.y());
        };
        QPointF best;
        double bestGap = -1;
        for (int k = 0; k + 1 < Series(i)->count(); ++k) {
            for (int step = 1; step < 10; ++step) {
                const QPointF p = at(i, k) + (at(i, k + 1) - at(i, k)) * (step / 10.0);
                double gap = std::numeric_limits<double>::max();
                for (int s = 0; s < ChartSeriesCount; ++s) {
                    if (s == i || !Series(s)->isVisible()) continue;
                    for (int m = 0; m + 1 < Series(s)->count(); ++m)
                        gap = std::min(gap, distance(p, at(s, m), at(s, m + 1)));
                }
                if (gap > bestGap) bestGap = gap, best = p;
            }
        }
        return form->Chart()->mapFromScene(chart->mapToScene(best));
    }

    std::unique_ptr<StartupRun> run;
    std::unique_ptr<TChartForm> form;
};

TEST_F(ChartFormTest, ListsShowTheirControlsAndTheChartFollows) {
    Show();
    EXPECT_EQ(form->SelectLabel(1)->Caption(), QStringLiteral("Damage :"));
    EXPECT_EQ(form->SelectLabel(2)->Caption(), QStringLiteral("Level :")); // enemy type at start
    EXPECT_TRUE(form->List(EnemyLevelList)->isVisible());
    EXPECT_TRUE(form->ArchetypesBox(1)->isVisible());
    EXPECT_FALSE(form->ArchetypesBox(2)->isVisible());
    EXPECT_EQ(form->Chart()->PointAxis()->titleText(), QStringLiteral("Enemy Rank"));
    EXPECT_EQ(Series(25)->count(), 4);
    EXPECT_EQ(Series(25)->name(), QStringLiteral("Blaster  "));

    Choose(ViewType2List, 0);
    EXPECT_EQ(form->SelectLabel(2)->Caption(), QStringLiteral("Rank :"));
    EXPECT_TRUE(form->List(EnemyTypeList)->isVisible());
    EXPECT_FALSE(form->List(EnemyLevelList)->isVisible());
    EXPECT_EQ(form->Chart()->PointAxis()->titleText(), QStringLiteral("Enemy Level"));
    EXPECT_EQ(Series(25)->count(), 5);
    EXPECT_EQ(run->Prefs.ChartLists[ViewType2List], 0);
    // The chart's numbers are the breakdown's, rounded.
    EXPECT_DOUBLE_EQ(Series(25)->at(2).y(),
                     RoundTo2(run->Results->Breakdown[1][1][1][2][0].Sustain[AverageType]));

    Choose(ViewType1List, 1);
    EXPECT_EQ(form->SelectLabel(1)->Caption(), QStringLiteral("Archetype :"));
    EXPECT_TRUE(form->DamageTypes()->isVisible());
    EXPECT_FALSE(form->ArchetypesBox(1)->isVisible());
    EXPECT_EQ(Series(25)->name(), QStringLiteral("Average  "));
    EXPECT_EQ(ShownSeries(false), 9);
    EXPECT_TRUE(
        form->Chart()->chart()->title().startsWith(QStringLiteral("Tanker - Stone Armor vs Minion<br>")));

    Choose(SelectionList, BothSelections);
    EXPECT_EQ(ShownSeries(true), 9);
    EXPECT_EQ(Series(51)->name(), QStringLiteral("Average (1) "));
}

TEST_F(ChartFormTest, BothDrawsCirclesForTheFirstComparisonAndSquaresForTheSecond) {
    Show();
    Choose(SelectionList, BothSelections);
    // Every archetype of comparison 1; comparison 2's data lacks a few.
    int present = 0;
    for (int e = 1; e <= MainArchetypeCount; ++e) present += EntryPresent(*run->Model, 2, e);
    EXPECT_LT(present, 26);
    EXPECT_EQ(ShownSeries(true), 26);
    EXPECT_EQ(ShownSeries(false), present);
    EXPECT_EQ(Series(51)->name(), QStringLiteral("Blaster (1) "));
    EXPECT_EQ(Series(25)->name(), QStringLiteral("Blaster (2) "));
    // Markers: 7 pixels across for circles, 5 for squares.
    EXPECT_EQ(Series(51)->markerSize(), 7);
    EXPECT_EQ(Series(25)->markerSize(), 5);
    const QImage circle = Series(51)->lightMarker();
    EXPECT_EQ(circle.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(Series(25)->lightMarker().pixelColor(0, 0), Series(25)->color());
    // The legend lists comparison 1 first; it scrolls, but not past its end.
    const std::vector<int>& legend = form->Chart()->Legend();
    ASSERT_EQ(legend.size(), static_cast<std::size_t>(26 + present));
    EXPECT_EQ(legend.front(), 51);
    EXPECT_EQ(legend[26], 25);
    form->Chart()->ScrollLegend(100);
    EXPECT_GT(form->Chart()->LegendFirst(), 0);
    EXPECT_LT(form->Chart()->LegendFirst(), 26 + present);
    // Fixed colours from list position 15 on; 0..14 keep the chart's own.
    EXPECT_EQ(Series(26)->color(), QColor(255, 0, 0));
    EXPECT_EQ(Series(15)->color(), QColor(255, 128, 192));
    EXPECT_EQ(Series(41)->color(), QColor(255, 128, 192));
    EXPECT_EQ(Series(50)->color(), QColor(0, 128, 128));
    EXPECT_NE(Series(0)->color(), Series(1)->color());
}

TEST_F(ChartFormTest, ClickingASeriesTogglesItsLabelsInBothViews) {
    Show();
    Choose(ViewType2List, 0);
    QApplication::processEvents();
    // Series 0 (Willpower Stalker) shows its labels on a click; series 11
    // (Invulnerability Brute) keeps them hidden.
    EXPECT_FALSE(Series(0)->pointLabelsVisible());
    emit Series(0)->clicked(Series(0)->at(0));
    EXPECT_TRUE(Series(0)->pointLabelsVisible());
    emit Series(11)->clicked(Series(11)->at(0));
    EXPECT_FALSE(Series(11)->pointLabelsVisible());
    QTest::mouseClick(form->Chart()->viewport(), Qt::LeftButton, {}, OnLine(0));
    EXPECT_FALSE(Series(0)->pointLabelsVisible());

    // In 3D the ribbons take the clicks, and group R loses its markers.
    QTest::mouseClick(form->Chart3DButton(), Qt::LeftButton);
    ASSERT_TRUE(form->Chart()->Depth());
    EXPECT_TRUE(Series(25)->lightMarker().isNull());
    form->Chart()->viewport()->repaint();
    // A copy: the next paint lays the ribbons out afresh.
    const std::vector<Ribbon> ribbons = form->Chart()->Ribbons();
    ASSERT_FALSE(ribbons.empty());
    const Ribbon front = ribbons.back();
    ASSERT_LT(front.Series, 11); // the first shown series is a label-toggling one
    const DepthPoint a = front.Edge[0], b = front.Edge[1];
    QTest::mouseClick(form->Chart()->viewport(), Qt::LeftButton, {},
                      QPoint(static_cast<int>((a.X + b.X) / 2), static_cast<int>((a.Y + b.Y) / 2)));
    EXPECT_TRUE(form->Chart()->LabelsShown(front.Series));
    QTest::mouseClick(form->Chart3DButton(), Qt::LeftButton);
    EXPECT_FALSE(form->Chart()->Depth());
    EXPECT_FALSE(Series(25)->lightMarker().isNull());
    EXPECT_TRUE(Series(front.Series)->pointLabelsVisible());
}

TEST_F(ChartFormTest, ClearAllInDamageViewUnticksOnlyTheDamageBoxesAndRebuildsOnce) {
    Show();
    Choose(ViewType1List, 1);
    const int before = form->BuildCount();
    QTest::mouseClick(form->ClearAllButton(), Qt::LeftButton);
    EXPECT_EQ(form->BuildCount(), before + 1);
    EXPECT_EQ(ShownSeries(false), 0);
    for (int n = 1; n <= ChartDamageTypeCount; ++n) {
        EXPECT_FALSE(form->DamageIndex(n)->isChecked()) << n;
        EXPECT_FALSE(run->Prefs.ChartDamageTypes[n]) << n;
    }
    for (int e = 1; e <= MainArchetypeCount; ++e) EXPECT_TRUE(form->Archetype(e)->isChecked()) << e;

    // In archetype view the radio pair decides which side Set All ticks.
    Choose(ViewType1List, 0);
    QTest::mouseClick(form->ClearAllButton(), Qt::LeftButton);
    form->Radio(1, true)->click(); // CoV in the CoH box
    EXPECT_TRUE(form->Radio(2, true)->isChecked());
    EXPECT_TRUE(form->ArchetypesBox(2)->isVisible());
    EXPECT_FALSE(form->ArchetypesBox(1)->isVisible());
    QTest::mouseClick(form->ClearAllButton(), Qt::LeftButton);
    for (int e = 1; e <= MainArchetypeCount; ++e) EXPECT_EQ(run->Prefs.ChartSelection[e], false) << e;
    EXPECT_EQ(ShownSeries(false), 0);
    form->Radio(2, false)->click();
    EXPECT_TRUE(form->Radio(1, false)->isChecked());
    EXPECT_TRUE(form->ArchetypesBox(1)->isVisible());
    QTest::mouseClick(form->SetAllButton(), Qt::LeftButton);
    EXPECT_EQ(ShownSeries(false), 13);
}

TEST_F(ChartFormTest, AHiddenWindowIsNotRebuiltAndReopeningKeepsTheSelection) {
    run->Prefs.ChartSelection[3] = false;
    run->Prefs.ChartLists[SelectionList] = 1;
    Show();
    EXPECT_FALSE(form->Archetype(3)->isChecked());
    EXPECT_EQ(form->List(SelectionList)->currentIndex(), 1);
    EXPECT_FALSE(Series(23)->isVisible());
    Choose(EnemyLevelList, 3);
    form->close();
    const int closedAt = form->BuildCount();
    form->RefreshChart();
    EXPECT_EQ(form->BuildCount(), closedAt);

    Show();
    EXPECT_EQ(form->BuildCount(), closedAt + 1);
    EXPECT_EQ(form->List(EnemyLevelList)->currentIndex(), 3);
    EXPECT_FALSE(form->Archetype(3)->isChecked());
    form->RefreshChart();
    EXPECT_EQ(form->BuildCount(), closedAt + 2);
}

TEST_F(ChartFormTest, TheLookSetsTheGradientAndTheFrameStaysOverTheChart) {
    Show();
    const struct {
        TCoHStyle style;
        QColor end;
    } cases[] = {{clCoV, {176, 0, 0}}, {clCoS, {176, 0, 0}}, {clCoX, {0, 176, 0}}, {clCoH, {0, 0, 176}}};
    for (const auto& k : cases) {
        form->SetStyle(k.style);
        EXPECT_EQ(form->Chart()->GradientEnd(), k.end) << k.style;
    }
    // Where the chart lies under the title strip and the upper left corner,
    // the window shows the frame.
    QImage frame(form->size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    {
        QPainter painter(&frame);
        form->PaintTitleStrip(painter);
    }
    const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const QPoint at : {QPoint(4, 20), QPoint(60, 17), QPoint(400, 20)})
        EXPECT_EQ(shown.pixel(at), frame.pixel(at)) << at.x() << "," << at.y();
}

TEST_F(ChartFormTest, SavedAndCopiedPicturesHaveTheChartsSize) {
    Show();
    test::TempDir temp;
    const struct {
        const char* file;
        ChartPictureKind kind;
        QSize size;
    } cases[] = {
        {"chart.png", ChartPictureKind::Png, {622, 425}},
        {"large.png", ChartPictureKind::PngTwice, {1244, 850}},
    };
    for (const auto& k : cases) {
        const std::string path = (temp.path() / k.file).string();
        form->Services().SaveFile = [&] { return ChartPictureTarget{path, k.kind}; };
        form->SaveChartClick();
        const QImage saved(QString::fromStdString(path));
        EXPECT_EQ(saved.size(), k.size) << k.file;
    }
    const std::string svgPath = (temp.path() / "chart.svg").string();
    form->Services().SaveFile = [&] { return ChartPictureTarget{svgPath, ChartPictureKind::Svg}; };
    form->SaveChartClick();
    QFile svg(QString::fromStdString(svgPath));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray drawing = svg.readAll();
    EXPECT_TRUE(drawing.contains("<svg"));
    EXPECT_TRUE(drawing.contains("width=\"622"));
    EXPECT_TRUE(drawing.contains("Enemy Rank"));
    EXPECT_TRUE(drawing.trimmed().endsWith("</svg>"));

    // A folder that does not exist is reported.
    QString error;
    form->Services().Error = [&](const QString& text) { error = text; };
    form->Services().SaveFile = [&] {
        return ChartPictureTarget{(temp.path() / "missing" / "chart.png").string(), ChartPictureKind::Png};
    };
    form->SaveChartClick();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Unable to save the chart")));

    form->CopyChartClick();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(622, 425));
    EXPECT_NE(form->ChartMenu()->findChild<QAction*>(QStringLiteral("SaveChartAs")), nullptr);
}

TEST_F(ChartFormTest, BuildingFiftyTwoSeriesAfterARecalculationIsQuick) {
    Show();
    Choose(SelectionList, BothSelections);
    Choose(ViewType2List, 0);
    constexpr int Runs = 20;
    double build = 0, drawn = 0;
    for (int n = 0; n < Runs; ++n) {
        // Every figure changes, as after a recalculation of both comparisons.
        run->Model->Comparisons[1].Boss = run->Model->Comparisons[2].Boss = n % 2 + 1;
        ATAllResults(*run->Results, 1);
        ATAllResults(*run->Results, 2);
        const auto start = std::chrono::steady_clock::now();
        form->BuildChart();
        const auto built = std::chrono::steady_clock::now();
        form->Chart()->viewport()->repaint();
        const auto end = std::chrono::steady_clock::now();
        build += std::chrono::duration<double, std::milli>(built - start).count();
        drawn += std::chrono::duration<double, std::milli>(end - start).count();
    }
    int filled = 0;
    for (int i = 0; i < ChartSeriesCount; ++i) filled += Series(i)->count() == 5;
    EXPECT_EQ(filled, 52);
    std::printf("BuildChart of 52 series after a recalculation: %.3f ms, %.3f ms with drawing the chart\n",
                build / Runs, drawn / Runs);
    EXPECT_LT(build / Runs, 10.0);
}

// The program makes the window from its module beside the executables.
TEST_F(ChartFormTest, TheProgramMakesTheWindowFromItsModule) {
    QString error;
    std::unique_ptr<ChartWindow> made(DesktopServices().MakeChartWindow(
        *run->Model, *run->Results,
        ChartChoices{run->Prefs.ChartSelection, run->Prefs.ChartDamageTypes, run->Prefs.ChartLists}, nullptr,
        error));
    ASSERT_NE(made, nullptr) << error.toStdString();
    auto* charts = dynamic_cast<TChartForm*>(made.get());
    ASSERT_NE(charts, nullptr);
    charts->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(charts));
    const int built = charts->BuildCount();
    made->RefreshChart();
    EXPECT_EQ(charts->BuildCount(), built + 1);
}

// The Charts entry of the Window menu opens this window.
using ChartMenuTest = MainFormTest;

TEST_F(ChartMenuTest, TheWindowMenuOpensTheChartsAndClosingUnticksIt) {
    TMainForm& window = Start();
    QAction* charts = window.Action(QStringLiteral("ChartsWindow"));
    auto* form = dynamic_cast<TChartForm*>(window.ChartForm());
    ASSERT_NE(form, nullptr);
    charts->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->List(SelectionList)->itemText(0), QStringLiteral("Issue 11 (1)"));
    const int built = form->BuildCount();
    window.BuildTree(false);
    EXPECT_EQ(form->BuildCount(), built + 1);
    // A City of Villains archetype on screen gives the chart the red look.
    window.findChild<QComboBox*>(QStringLiteral("Powerset"))->setCurrentIndex(13);
    EXPECT_EQ(form->Chart()->GradientEnd(), QColor(176, 0, 0));
    form->close();
    EXPECT_FALSE(charts->isChecked());
    window.BuildTree(false);
    EXPECT_EQ(form->BuildCount(), built + 1);
}

// A Charts window that cannot be made (its module missing) is reported each
// time it is asked for; the entry stays unticked and the program goes on.
TEST_F(ChartMenuTest, AChartsWindowThatCannotBeMadeIsReportedAndAskedForAgain) {
    chartsMissing = QStringLiteral("veltrane-charts.so: cannot open shared object file");
    TMainForm& window = Start();
    QAction* charts = window.Action(QStringLiteral("ChartsWindow"));
    messages.clear();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        charts->trigger();
        EXPECT_FALSE(charts->isChecked());
        ASSERT_EQ(messages.size(), static_cast<std::size_t>(attempt));
        EXPECT_EQ(messages.back().Icon, MessageIcon::Error);
        EXPECT_NE(messages.back().Text.find("cannot open shared object file"), std::string::npos)
            << messages.back().Text;
    }
    window.BuildTree(false);
    chartsMissing.clear();
    charts->trigger();
    EXPECT_TRUE(charts->isChecked());
    ASSERT_NE(window.ChartForm(), nullptr);
    EXPECT_TRUE(window.ChartForm()->isVisible());
    EXPECT_EQ(messages.size(), 2u);
}

} // namespace
} // namespace vt::test
