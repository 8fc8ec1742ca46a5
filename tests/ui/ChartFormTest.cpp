#include "windows/ui/charts/TChartForm.h"

#include "MainFormFixture.h"
#include "app/core/StartupRun.h"
#include "engine/ATResults.h"
#include "model/BuildPositions.h"
#include "model/Rounding.h"
#include "skin/Fonts.h"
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
#include <array>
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
    // The legend's arrows scroll it a page at a time, as far as it goes; the
    // chart's height holds 30 rows.
    QTest::mouseClick(form->Chart()->viewport(), Qt::LeftButton, {},
                      form->Chart()->LegendArrow(false).center().toPoint());
    EXPECT_EQ(form->Chart()->LegendFirst(), 0);
    for (bool down : {true, false}) {
        const QRectF arrow = form->Chart()->LegendArrow(down);
        ASSERT_FALSE(arrow.isNull()) << down;
        // Drawn where it is clicked, and not under the window's frame.
        const QPoint centre = arrow.center().toPoint();
        const QImage shown = form->grab().toImage();
        EXPECT_EQ(shown.pixelColor(form->Chart()->mapTo(form.get(), centre)), QColor(200, 200, 200)) << down;
        QTest::mouseClick(form->Chart()->viewport(), Qt::LeftButton, {}, centre);
        EXPECT_EQ(form->Chart()->LegendFirst(), down ? 26 + present - 30 : 0) << down;
        EXPECT_TRUE(form->Chart()->LegendArrow(down).isNull()) << down;
    }
}

// A colour channel (0..1) as light, without the screen's gamma.
double Linear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The Lab difference of two colours (CIE 1976), about 2.3 where an eye just
// tells them apart.
double ColourDifference(const QColor& a, const QColor& b) {
    const auto lab = [](const QColor& c) {
        const double r = Linear(c.redF()), g = Linear(c.greenF()), b = Linear(c.blueF());
        const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        const double x = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047);
        const double y = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
        const double z = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883);
        return std::array<double, 3>{116 * y - 16, 500 * (x - y), 200 * (y - z)};
    };
    const auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// The contrast of two colours as a ratio of their lightness, 1 for equal.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(ChartFormTest, EverySeriesOfAChartHasAColourOfItsOwn) {
    Show();
    // Only an archetype among the first eleven keeps one colour in both
    // comparisons (list positions 15..25 and 41..51); markers tell those apart.
    const auto twins = [](int a, int b) { return std::abs(a - b) == ChartGroupSize && std::min(a, b) >= 15; };
    for (int selection : {0, BothSelections}) {
        for (int view : {0, 1}) {
            Choose(SelectionList, selection);
            Choose(ViewType1List, view);
            std::vector<int> shown;
            for (int i = 0; i < ChartSeriesCount; ++i) {
                if (Series(i)->isVisible()) shown.push_back(i);
            }
            ASSERT_GE(shown.size(), 9u);
            for (std::size_t a = 0; a < shown.size(); ++a) {
                for (std::size_t b = a + 1; b < shown.size(); ++b) {
                    if (twins(shown[a], shown[b])) continue;
                    EXPECT_NE(Series(shown[a])->color().name().toStdString(),
                              Series(shown[b])->color().name().toStdString())
                        << selection << " " << view << ": " << shown[a] << " and " << shown[b];
                }
            }
        }
    }
    // Positions 15..51 keep their named colours; the others are chosen to
    // stand clearly apart from all of them and read on the gradient.
    EXPECT_EQ(Series(26)->color(), QColor(255, 0, 0));
    EXPECT_EQ(Series(15)->color(), QColor(255, 128, 192));
    EXPECT_EQ(Series(41)->color(), QColor(255, 128, 192));
    EXPECT_EQ(Series(33)->color(), QColor(0, 128, 128));
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 24, 50}) {
        for (int j = 0; j < ChartSeriesCount; ++j) {
            if (j == i || twins(i, j)) continue;
            EXPECT_GE(ColourDifference(Series(i)->color(), Series(j)->color()), 15) << i << " and " << j;
        }
        EXPECT_GE(Contrast(Series(i)->color(), form->Chart()->GradientEnd()), 3) << i;
    }
}

TEST_F(ChartFormTest, ClickingASeriesTogglesItsLabelsInBothViews) {
    Show();
    Choose(ViewType2List, 0);
    QApplication::processEvents();
    // Series 0 (Willpower Stalker) shows its labels on a click; series 11
    // (Invulnerability Brute) keeps them hidden.
    EXPECT_FALSE(form->Chart()->LabelsShown(0));
    emit Series(0)->clicked(Series(0)->at(0));
    EXPECT_TRUE(form->Chart()->LabelsShown(0));
    emit Series(11)->clicked(Series(11)->at(0));
    EXPECT_FALSE(form->Chart()->LabelsShown(11));
    QTest::mouseClick(form->Chart()->viewport(), Qt::LeftButton, {}, OnLine(0));
    EXPECT_FALSE(form->Chart()->LabelsShown(0));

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
    EXPECT_TRUE(form->Chart()->LabelsShown(front.Series));
}

// Every label that can be shown at once, in both comparisons, flat and in
// 3D: no line, marker or ribbon of any series covers a label's text.
TEST_F(ChartFormTest, ValueLabelsAreDrawnOverEverySeries) {
    Show();
    Choose(SelectionList, BothSelections);
    Choose(ViewType2List, 0);
    std::size_t labelled = 0;
    for (int i = 0; i < ChartSeriesCount; ++i) {
        if (!TogglesLabelsOnClick(i) || !Series(i)->isVisible()) continue;
        form->Chart()->ToggleLabels(i);
        ++labelled;
    }
    ASSERT_GE(labelled, 20u);
    for (bool depth : {false, true}) {
        form->Chart()->SetDepth(depth);
        form->Chart()->viewport()->repaint();
        const QImage chart = form->Chart()->Picture();
        const std::vector<ChartView::ValueLabel> labels = form->Chart()->ValueLabels();
        ASSERT_EQ(labels.size(), labelled * 5) << depth;
        // The labels' text alone: where it is fully drawn, the chart shows it.
        QImage text(chart.size(), QImage::Format_ARGB32_Premultiplied);
        text.fill(Qt::transparent);
        {
            QPainter painter(&text);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setFont(ProgramFont(8));
            painter.setPen(Qt::white);
            for (const ChartView::ValueLabel& label : labels) painter.drawText(label.Baseline, label.Text);
        }
        int drawn = 0, covered = 0;
        for (int y = 0; y < text.height(); ++y) {
            for (int x = 0; x < text.width(); ++x) {
                if (qAlpha(text.pixel(x, y)) < 255) continue;
                ++drawn;
                covered += chart.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        EXPECT_GT(drawn, 300) << depth;
        EXPECT_EQ(covered, 0) << depth;
    }
}

// The figures as they stand, however large, each over its own point, flat
// and in 3D; a point without a figure has no label.
TEST_F(ChartFormTest, ValueLabelsShowTheWholeFigureOverItsPoint) {
    Show();
    form->Chart()->ToggleLabels(0);
    ChartFill fill;
    fill.PointCount = 3;
    fill.Series[0] = {true, "Large", 3, {12345.67, std::numeric_limits<double>::quiet_NaN(), 1234567.89}};
    form->Chart()->Apply(fill);
    for (bool depth : {false, true}) {
        form->Chart()->SetDepth(depth);
        form->Chart()->viewport()->repaint();
        const std::vector<ChartView::ValueLabel> labels = form->Chart()->ValueLabels();
        ASSERT_EQ(labels.size(), 2u) << depth;
        EXPECT_EQ(labels[0].Text.toStdString(), "12345.67") << depth;
        EXPECT_EQ(labels[1].Text.toStdString(), "1234567.89") << depth;
        // The second label stands over the last point, right of the middle.
        EXPECT_GT(labels[1].Baseline.x(), form->Chart()->width() / 2) << depth;
    }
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
