// The Charts window's chart: 52 line series in two groups, the legend, the
// two-line title, the axes and the gradient behind them, drawn flat or with
// the series as ribbons set back in depth. It draws what a ChartFill says
// and reports clicks on series; the rules of what to draw are not its own.
#pragma once

#include "windows/ChartDepth.h"
#include "windows/ChartLegend.h"
#include "windows/ChartSeries.h"

#include <QChartView>

#include <array>
#include <functional>
#include <vector>

class QCategoryAxis;
class QLineSeries;
class QValueAxis;

namespace vt {

class ChartView : public QChartView {
    Q_OBJECT

  public:
    explicit ChartView(QWidget* parent = nullptr);

    // Brings the series, titles and axes to what fill says; only what
    // changed is handed to the chart.
    void Apply(const ChartFill& fill);

    // The 3D view: ribbons in depth, group R without markers.
    void SetDepth(bool on);
    bool Depth() const { return depth_; }

    // The end colour of the background gradient (its start is black).
    void SetGradientEnd(const QColor& colour);
    QColor GradientEnd() const { return gradientEnd_; }

    // A series' value labels, hidden at start.
    void ToggleLabels(int series);
    bool LabelsShown(int series) const { return labels_[series]; }

    QLineSeries* Series(int series) const { return series_[series]; }
    QValueAxis* ValueAxis() const { return valueAxis_; }
    QCategoryAxis* PointAxis() const { return pointAxis_; }
    // The series the legend lists, in its order, and the first one in view.
    const std::vector<int>& Legend() const { return legend_; }
    int LegendFirst() const { return legendFirst_; }
    void ScrollLegend(int rows);
    // The mark drawn above or below the legend when it has more entries
    // that way; a click on it scrolls the legend by the rows in view. Null
    // when the legend has no more entries that way.
    QRectF LegendArrow(bool down) const;
    // Where a series' ribbon lies in the 3D view, for the shown series.
    const std::vector<Ribbon>& Ribbons() const { return ribbons_; }

    // A value label as drawn: its text and the start of its baseline in the
    // view, in the font of the chart's axis labels.
    struct ValueLabel {
        QString Text;
        QPointF Baseline;
    };
    // The labels shown, drawn over every line, marker and ribbon; in the
    // 3D view where the last paint laid the ribbons.
    std::vector<ValueLabel> ValueLabels() const;

    // The chart as a picture: at its own size times scale, without the
    // window's frame over it.
    QImage Picture(qreal scale = 1) const;
    // The chart as an SVG drawing at its own size; false when the file
    // could not be written.
    bool WriteSvg(const QString& path) const;

    // Paints over the chart once it has drawn itself (the window's frame
    // where the chart lies under it); the painter's origin is the view's.
    std::function<void(QPainter&)> AfterDraw;

  signals:
    // A click on a series' line, or on its ribbon in the 3D view.
    void SeriesClicked(int series);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void MakeSeries();
    void MakeAxes();
    void ApplyPointAxis(const ChartFill& fill);
    void ApplyValueRange();
    void ApplyLegend();
    int LegendRowsThatFit() const;
    struct LegendPlace {
        LegendRows Rows;
        int Left = 0;
        int Top = 0;
        QRectF Up, Down; // the scroll marks; null when there is nothing that way
    };
    LegendPlace LegendLayout() const;
    bool ClickLegendArrow(QPointF at);
    void PaintLegend(QPainter& painter) const;
    std::vector<ValueLabel> LabelsAt(const std::vector<Ribbon>& ribbons) const;
    void PaintLabels(QPainter& painter, const std::vector<Ribbon>& ribbons) const;
    // What the view draws over the chart's own items: the 3D view (giving
    // its ribbons), the value labels and the legend.
    void PaintOver(QPainter& painter, std::vector<Ribbon>& ribbons) const;
    void ApplyLook(int series);
    void LayDepth();
    void PaintChart(QPainter& painter) const;
    // Paints the walls, the ribbons, their markers and labels; gives the ribbons.
    std::vector<Ribbon> PaintDepth(QPainter& painter) const;
    // Where a point of the chart's axes lies in the view.
    QPointF ValuePlace(double point, double value) const;

    std::array<QLineSeries*, ChartSeriesCount> series_{};
    std::array<QColor, ChartSeriesCount> colours_{};
    std::array<bool, ChartSeriesCount> labels_{};
    QValueAxis* valueAxis_ = nullptr;
    QCategoryAxis* pointAxis_ = nullptr;
    ChartFill shown_;
    std::vector<int> legend_;
    int legendFirst_ = 0;
    int legendWidth_ = 0;
    bool depth_ = false;
    DepthShift shift_;
    std::vector<Ribbon> ribbons_;
    QColor gradientEnd_;
};

} // namespace vt
