#include "windows/ui/charts/ChartView.h"

#include "skin/QtText.h"

#include "skin/Fonts.h"

#include <QCategoryAxis>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QWheelEvent>

#include <cmath>

namespace vt {

namespace {

const QColor TitleYellow(255, 255, 0);
const QColor StartColour(0, 0, 0);
const QColor FirstEndColour(0, 0, 176);
const QColor AxisLineColour(160, 160, 160);
const QColor GridColour(255, 255, 255, 50);
const QColor BackWallColour(255, 255, 255, 14);
const QColor SideWallColour(255, 255, 255, 24);
const QColor WallEdgeColour(180, 180, 200, 170);

constexpr double PointMargin = 0.25; // of a step, left of the first and right of the last point
constexpr int SquareReach = 2;       // marker sizes from the centre to the edge
constexpr int CircleReach = 3;
constexpr int LabelLift = 6;
constexpr int ValueTicks = 5; // before the axis rounds its range
constexpr int LegendPixels = 10;
constexpr int LegendRowHeight = 13;
constexpr int LegendGap = 6; // between the marker and the title, and at the edges
constexpr int ChartMargin = 6;
// The legend's scroll marks: half their width, their height, their distance
// from the rows, and how far beside them a click still counts.
constexpr int ArrowReach = 4;
constexpr int ArrowHeight = 4;
constexpr int ArrowGap = 3;
constexpr int ArrowSlack = 4;
const QColor ArrowColour(200, 200, 200);
constexpr int WheelStep = 120; // one notch of the wheel
constexpr int WheelRows = 3;

// By list position in group C (26..51); positions 15..25 of group R share the
// colours of 41..51, so an archetype of the first eleven keeps its colour in
// both comparisons. Position 50 (and 24 with it) is jade rather than a second
// teal, which position 33 already draws.
const QColor GroupColours[ChartGroupSize] = {
    {255, 0, 0},     {0, 128, 0},     {255, 255, 0}, {0, 0, 255},     {255, 255, 255}, {128, 128, 128},
    {255, 0, 255},   {0, 128, 128},   {0, 0, 128},   {128, 0, 0},     {0, 255, 0},     {128, 128, 0},
    {128, 0, 128},   {0, 255, 255},   {0, 0, 0},     {255, 128, 192}, {255, 128, 255}, {255, 128, 128},
    {128, 255, 128}, {64, 0, 128},    {0, 128, 192}, {255, 0, 128},   {0, 128, 255},   {0, 64, 0},
    {0, 192, 160},   {128, 128, 192},
};

// Positions 0..14 of group R: each at least a clear step (CIEDE2000 above 15)
// from every other colour of the chart and light enough to read on the dark
// end of the gradient as well as on its blue or red end.
constexpr int OwnColourCount = 15;
const QColor OwnColours[OwnColourCount] = {
    {255, 160, 0},   {160, 160, 128}, {0, 192, 255},   {160, 192, 255}, {255, 192, 160},
    {160, 128, 96},  {192, 255, 224}, {192, 160, 160}, {160, 192, 32},  {192, 160, 0},
    {160, 192, 192}, {255, 255, 192}, {255, 224, 255}, {255, 128, 64},  {96, 160, 96},
};

QColor SeriesColour(int series) {
    if (InGroupC(series)) return GroupColours[series - ChartGroupSize];
    return series < OwnColourCount ? OwnColours[series] : GroupColours[series];
}

// The value as it stands: the figures are rounded to two decimals, and
// fifteen significant digits give each back without cutting a large one.
QString ValueText(double value) {
    return QString::number(value, 'g', 15);
}

int MarkerReach(int series) {
    return InGroupC(series) ? CircleReach : SquareReach;
}

QImage MarkerPicture(int series, const QColor& colour) {
    const int side = 2 * MarkerReach(series) + 1;
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (InGroupC(series)) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(QRectF(0, 0, side, side));
    } else {
        painter.drawRect(0, 0, side, side);
    }
    return picture;
}

QPolygonF Polygon(const DepthQuad& quad) {
    QPolygonF polygon;
    for (const DepthPoint& p : quad) polygon << QPointF(p.X, p.Y);
    return polygon;
}

QPointF At(DepthPoint p) {
    return {p.X, p.Y};
}

void StyleAxis(QAbstractAxis* axis, const QString& title) {
    axis->setTitleText(title);
    axis->setTitleBrush(TitleYellow);
    axis->setTitleFont(ProgramFont(8, true));
    axis->setLabelsBrush(Qt::white);
    axis->setLabelsFont(ProgramFont(8));
    axis->setLinePenColor(AxisLineColour);
    axis->setGridLineColor(GridColour);
}

} // namespace

// The view owns the chart it is made with; one made without would come with a
// chart of its own, which setChart() would let go of without deleting it.
ChartView::ChartView(QWidget* parent) : QChartView(new QChart, parent) {
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing);
    QChart* chart = this->chart();
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setTitleFont(ProgramFont(8, true));
    chart->setTitleBrush(TitleYellow);
    chart->setTitle(Q(ChartValueTitle));
    // The view draws a legend of its own, with rows close enough for the 26
    // series of one comparison.
    chart->legend()->hide();
    MakeSeries();
    MakeAxes();
    SetGradientEnd(FirstEndColour);
}

void ChartView::MakeSeries() {
    for (int i = 0; i < ChartSeriesCount; ++i) {
        auto* series = new QLineSeries;
        chart()->addSeries(series);
        colours_[i] = SeriesColour(i);
        series->setColor(colours_[i]);
        series->setVisible(false);
        series_[i] = series;
        ApplyLook(i);
        connect(series, &QXYSeries::clicked, this, [this, i] {
            if (!depth_) emit SeriesClicked(i);
        });
    }
}

void ChartView::MakeAxes() {
    valueAxis_ = new QValueAxis;
    StyleAxis(valueAxis_, Q(ChartValueTitle));
    valueAxis_->setRange(0, 1);
    pointAxis_ = new QCategoryAxis;
    StyleAxis(pointAxis_, QString());
    pointAxis_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart()->addAxis(valueAxis_, Qt::AlignLeft);
    chart()->addAxis(pointAxis_, Qt::AlignBottom);
    for (QLineSeries* series : series_) {
        series->attachAxis(pointAxis_);
        series->attachAxis(valueAxis_);
    }
}

void ChartView::Apply(const ChartFill& fill) {
    bool legendChanged = false;
    for (int i = 0; i < ChartSeriesCount; ++i) {
        const ChartSeriesFill& now = fill.Series[i];
        const ChartSeriesFill& was = shown_.Series[i];
        QLineSeries* series = series_[i];
        legendChanged = legendChanged || now.Title != was.Title || now.Visible != was.Visible;
        if (now.Title != was.Title) series->setName(Q(now.Title));
        if (now.PointCount != was.PointCount || now.Values != was.Values) {
            QList<QPointF> points;
            for (int p = 0; p < now.PointCount; ++p) {
                if (std::isfinite(now.Values[p])) points.append(QPointF(p, now.Values[p]));
            }
            series->replace(points);
        }
        if (now.Visible != was.Visible) series->setVisible(now.Visible);
    }
    if (fill.Title != shown_.Title)
        chart()->setTitle(Q(fill.Title).toHtmlEscaped() + QStringLiteral("<br>") + Q(ChartValueTitle));
    if (fill.BottomAxisTitle != shown_.BottomAxisTitle) pointAxis_->setTitleText(Q(fill.BottomAxisTitle));
    if (fill.PointCount != shown_.PointCount || fill.PointLabels != shown_.PointLabels) ApplyPointAxis(fill);
    shown_ = fill;
    if (legendChanged) ApplyLegend();
    ApplyValueRange();
    if (depth_) LayDepth();
    // The legend and the 3D view are painted over the chart's items: the
    // whole view is drawn again, not only where the items changed.
    viewport()->update();
}

void ChartView::ApplyLegend() {
    legend_ = LegendSeries(shown_);
    const QFontMetrics metrics(PictureFont(LegendPixels));
    int widest = 0;
    for (int series : legend_) widest = std::max(widest, metrics.horizontalAdvance(series_[series]->name()));
    const int width = legend_.empty() ? 0 : LegendGap + 2 * CircleReach + 1 + LegendGap + widest + LegendGap;
    if (width != legendWidth_) {
        legendWidth_ = width;
        chart()->setMargins(QMargins(ChartMargin, ChartMargin, ChartMargin + legendWidth_, ChartMargin));
    }
    legendFirst_ =
        LegendRowsInView(static_cast<int>(legend_.size()), LegendRowsThatFit(), legendFirst_).First;
}

int ChartView::LegendRowsThatFit() const {
    // With room for the scroll marks above and below.
    const int room = height() - 2 * ChartMargin - 2 * (ArrowGap + ArrowHeight);
    return std::max(room, 0) / LegendRowHeight;
}

void ChartView::ScrollLegend(int rows) {
    legendFirst_ =
        LegendRowsInView(static_cast<int>(legend_.size()), LegendRowsThatFit(), legendFirst_ + rows).First;
    viewport()->update();
}

ChartView::LegendPlace ChartView::LegendLayout() const {
    LegendPlace place;
    place.Rows = LegendRowsInView(static_cast<int>(legend_.size()), LegendRowsThatFit(), legendFirst_);
    place.Left = width() - ChartMargin - legendWidth_ + LegendGap;
    place.Top = (height() - place.Rows.Count * LegendRowHeight) / 2;
    // The marks that more entries lie above or below, with room around them
    // for a click.
    const double middle = width() - ChartMargin - legendWidth_ / 2;
    const double bottom = place.Top + place.Rows.Count * LegendRowHeight;
    if (place.Rows.First > 0)
        place.Up =
            QRectF(middle - ArrowReach, place.Top - ArrowGap - ArrowHeight, 2 * ArrowReach, ArrowHeight);
    if (place.Rows.First + place.Rows.Count < static_cast<int>(legend_.size()))
        place.Down = QRectF(middle - ArrowReach, bottom + ArrowGap, 2 * ArrowReach, ArrowHeight);
    return place;
}

QRectF ChartView::LegendArrow(bool down) const {
    const LegendPlace place = LegendLayout();
    return down ? place.Down : place.Up;
}

bool ChartView::ClickLegendArrow(QPointF at) {
    const LegendPlace place = LegendLayout();
    const auto hit = [at](const QRectF& arrow) {
        return !arrow.isNull() &&
               arrow.adjusted(-ArrowSlack, -ArrowSlack, ArrowSlack, ArrowSlack).contains(at);
    };
    if (hit(place.Up)) {
        ScrollLegend(-place.Rows.Count);
        return true;
    }
    if (hit(place.Down)) {
        ScrollLegend(place.Rows.Count);
        return true;
    }
    return false;
}

void ChartView::PaintLegend(QPainter& painter) const {
    const LegendPlace place = LegendLayout();
    if (place.Rows.Count == 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(PictureFont(LegendPixels));
    const int ascent = painter.fontMetrics().ascent();
    for (int row = 0; row < place.Rows.Count; ++row) {
        const int series = legend_[static_cast<std::size_t>(place.Rows.First + row)];
        const QPointF centre(place.Left + CircleReach + 0.5,
                             place.Top + row * LegendRowHeight + LegendRowHeight / 2.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours_[series]);
        const int reach = MarkerReach(series);
        if (InGroupC(series))
            painter.drawEllipse(centre, reach, reach);
        else
            painter.drawRect(QRectF(centre.x() - reach, centre.y() - reach, 2 * reach + 1, 2 * reach + 1));
        painter.setPen(Qt::white);
        painter.drawText(QPointF(place.Left + 2 * CircleReach + 1 + LegendGap, centre.y() + ascent / 2.0 - 1),
                         series_[series]->name());
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ArrowColour);
    if (!place.Up.isNull()) {
        const QRectF& r = place.Up;
        painter.drawPolygon(QPolygonF({r.bottomLeft(), r.bottomRight(), QPointF(r.center().x(), r.top())}));
    }
    if (!place.Down.isNull()) {
        const QRectF& r = place.Down;
        painter.drawPolygon(QPolygonF({r.topLeft(), r.topRight(), QPointF(r.center().x(), r.bottom())}));
    }
    painter.restore();
}

void ChartView::ApplyPointAxis(const ChartFill& fill) {
    for (const QString& label : pointAxis_->categoriesLabels()) pointAxis_->remove(label);
    pointAxis_->setStartValue(-PointMargin);
    for (int p = 0; p < fill.PointCount; ++p) pointAxis_->append(Q(fill.PointLabels[p]), p);
    pointAxis_->setRange(-PointMargin, std::max(fill.PointCount - 1, 0) + PointMargin);
}

void ChartView::ApplyValueRange() {
    double top = 0;
    for (const ChartSeriesFill& series : shown_.Series) {
        if (!series.Visible) continue;
        for (int p = 0; p < series.PointCount; ++p) {
            if (std::isfinite(series.Values[p])) top = std::max(top, series.Values[p]);
        }
    }
    valueAxis_->setRange(0, top > 0 ? top : 1);
    valueAxis_->setTickCount(ValueTicks);
    valueAxis_->applyNiceNumbers();
    // As many decimals as the step between the labels needs.
    const double step = (valueAxis_->max() - valueAxis_->min()) / std::max(valueAxis_->tickCount() - 1, 1);
    valueAxis_->setLabelFormat(step >= 1     ? QStringLiteral("%.0f")
                               : step >= 0.1 ? QStringLiteral("%.1f")
                                             : QStringLiteral("%.2f"));
}

void ChartView::ApplyLook(int i) {
    QLineSeries* series = series_[i];
    // In 3D the ribbons stand in for the line and its markers.
    series->setOpacity(depth_ ? 0 : 1);
    series->setMarkerSize(2 * MarkerReach(i) + 1);
    series->setLightMarker(depth_ ? QImage() : MarkerPicture(i, colours_[i]));
}

void ChartView::SetDepth(bool on) {
    if (on == depth_) return;
    depth_ = on;
    for (int i = 0; i < ChartSeriesCount; ++i) ApplyLook(i);
    // The 3D view draws its grid on its walls.
    valueAxis_->setGridLineVisible(!on);
    pointAxis_->setGridLineVisible(!on);
    if (on) {
        LayDepth();
    } else {
        chart()->setPlotArea(QRectF());
        ribbons_.clear();
    }
    viewport()->update();
}

void ChartView::LayDepth() {
    // The plot area the chart would choose, less room for the depth.
    chart()->setPlotArea(QRectF());
    chart()->layout()->activate();
    const QRectF area = chart()->plotArea();
    const DepthRect plot{area.left(), area.top(), area.width(), area.height()};
    shift_ = DepthFor(plot);
    const DepthRect front = FrontPlane(plot, shift_);
    chart()->setPlotArea(QRectF(front.Left, front.Top, front.Width, front.Height));
    viewport()->update();
}

void ChartView::SetGradientEnd(const QColor& colour) {
    gradientEnd_ = colour;
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, StartColour);
    gradient.setColorAt(1, colour);
    chart()->setBackgroundBrush(gradient);
}

void ChartView::ToggleLabels(int series) {
    labels_[series] = !labels_[series];
    viewport()->update();
}

QPointF ChartView::ValuePlace(double point, double value) const {
    return mapFromScene(chart()->mapToScene(chart()->mapToPosition(QPointF(point, value), series_[0])));
}

std::vector<Ribbon> ChartView::PaintDepth(QPainter& painter) const {
    const QRectF area = chart()->plotArea();
    const QPointF corner = mapFromScene(chart()->mapToScene(area.topLeft()));
    const DepthRect front{corner.x(), corner.y(), area.width(), area.height()};
    const DepthWalls walls = LayWalls(front, shift_);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(WallEdgeColour, 1));
    painter.setBrush(BackWallColour);
    painter.drawPolygon(Polygon(walls.Back));
    painter.setBrush(SideWallColour);
    painter.drawPolygon(Polygon(walls.Floor));
    painter.drawPolygon(Polygon(walls.Left));

    // The grid: value lines along the left and back walls, point lines
    // across the floor and up the back wall.
    painter.setPen(QPen(GridColour, 1));
    const int ticks = valueAxis_->tickCount();
    for (int k = 0; k < ticks; ++k) {
        const double value = valueAxis_->min() + k * (valueAxis_->max() - valueAxis_->min()) / (ticks - 1);
        const double y = ValuePlace(0, value).y();
        const DepthPoint left{front.Left, y};
        const DepthPoint right{front.Left + front.Width, y};
        painter.drawLine(At(left), At(SetBack(left, shift_, 1)));
        painter.drawLine(At(SetBack(left, shift_, 1)), At(SetBack(right, shift_, 1)));
    }
    std::vector<DepthSeries> shown;
    for (int i = 0; i < ChartSeriesCount; ++i) {
        const ChartSeriesFill& series = shown_.Series[i];
        if (!series.Visible || series.PointCount == 0) continue;
        DepthSeries points{i, {}};
        for (int p = 0; p < series.PointCount; ++p) {
            if (!std::isfinite(series.Values[p])) continue;
            const QPointF at = ValuePlace(p, series.Values[p]);
            points.Points.push_back({at.x(), at.y()});
        }
        shown.push_back(std::move(points));
    }
    for (int p = 0; p < shown_.PointCount; ++p) {
        const double x = ValuePlace(p, 0).x();
        const DepthPoint bottom{x, front.Top + front.Height};
        const DepthPoint top{x, front.Top};
        painter.drawLine(At(bottom), At(SetBack(bottom, shift_, 1)));
        painter.drawLine(At(SetBack(bottom, shift_, 1)), At(SetBack(top, shift_, 1)));
    }

    const std::vector<Ribbon> ribbons = LayRibbons(shown, shift_);
    for (const Ribbon& ribbon : ribbons) {
        const QColor colour = colours_[ribbon.Series];
        // A face seen from below (one that climbs more steeply than the depth
        // goes up) is a shade darker.
        painter.setPen(QPen(colour.darker(170), 1));
        for (const DepthQuad& face : ribbon.Faces) {
            const double turn = (face[1].X - face[0].X) * (face[3].Y - face[0].Y) -
                                (face[1].Y - face[0].Y) * (face[3].X - face[0].X);
            painter.setBrush(turn <= 0 ? colour : colour.darker(130));
            painter.drawPolygon(Polygon(face));
        }
        QPainterPath edge;
        for (std::size_t p = 0; p < ribbon.Edge.size(); ++p) {
            if (p == 0)
                edge.moveTo(At(ribbon.Edge[p]));
            else
                edge.lineTo(At(ribbon.Edge[p]));
        }
        painter.setPen(QPen(colour.lighter(140), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(edge);
        if (InGroupC(ribbon.Series)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            for (const DepthPoint& p : ribbon.Edge) painter.drawEllipse(At(p), CircleReach, CircleReach);
        }
    }
    painter.restore();
    return ribbons;
}

std::vector<ChartView::ValueLabel> ChartView::LabelsAt(const std::vector<Ribbon>& ribbons) const {
    const QFontMetrics metrics(ProgramFont(8));
    std::vector<ValueLabel> labels;
    const auto add = [&](double value, QPointF at) {
        const QString text = ValueText(value);
        labels.push_back({text, QPointF(at.x() - metrics.horizontalAdvance(text) / 2.0, at.y() - LabelLift)});
    };
    if (depth_) {
        // A ribbon's edge holds the series' finite values only.
        for (const Ribbon& ribbon : ribbons) {
            if (!labels_[ribbon.Series]) continue;
            const ChartSeriesFill& series = shown_.Series[ribbon.Series];
            std::size_t edge = 0;
            for (int p = 0; p < series.PointCount && edge < ribbon.Edge.size(); ++p) {
                if (std::isfinite(series.Values[p])) add(series.Values[p], At(ribbon.Edge[edge++]));
            }
        }
        return labels;
    }
    for (int i = 0; i < ChartSeriesCount; ++i) {
        const ChartSeriesFill& series = shown_.Series[i];
        if (!labels_[i] || !series.Visible) continue;
        for (int p = 0; p < series.PointCount; ++p) {
            if (std::isfinite(series.Values[p])) add(series.Values[p], ValuePlace(p, series.Values[p]));
        }
    }
    return labels;
}

std::vector<ChartView::ValueLabel> ChartView::ValueLabels() const {
    return LabelsAt(ribbons_);
}

void ChartView::PaintLabels(QPainter& painter, const std::vector<Ribbon>& ribbons) const {
    painter.save();
    painter.setFont(ProgramFont(8));
    painter.setPen(Qt::white);
    for (const ValueLabel& label : LabelsAt(ribbons)) painter.drawText(label.Baseline, label.Text);
    painter.restore();
}

void ChartView::PaintOver(QPainter& painter, std::vector<Ribbon>& ribbons) const {
    if (depth_) ribbons = PaintDepth(painter);
    PaintLegend(painter);
    // The labels go over every line, marker, ribbon and the legend, so that none covers them.
    PaintLabels(painter, ribbons);
}

void ChartView::PaintChart(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(size())),
                    mapToScene(viewport()->rect()).boundingRect());
    std::vector<Ribbon> ribbons;
    PaintOver(painter, ribbons);
}

QImage ChartView::Picture(qreal scale) const {
    QImage picture(size() * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    PaintChart(painter);
    return picture;
}

bool ChartView::WriteSvg(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    {
        // The drawing's last lines reach the file when the generator goes.
        QSvgGenerator drawing;
        drawing.setOutputDevice(&file);
        drawing.setSize(size());
        drawing.setViewBox(QRect(QPoint(0, 0), size()));
        drawing.setTitle(QStringLiteral("Charts"));
        // Shown at the chart's own size, its point sizes as on screen.
        drawing.setResolution(logicalDpiY());
        QPainter painter;
        if (!painter.begin(&drawing)) return false;
        PaintChart(painter);
    }
    return file.commit();
}

void ChartView::paintEvent(QPaintEvent* event) {
    QChartView::paintEvent(event);
    QPainter painter(viewport());
    // Where the ribbons were drawn is where clicks find them.
    PaintOver(painter, ribbons_);
    if (AfterDraw) AfterDraw(painter);
}

void ChartView::wheelEvent(QWheelEvent* event) {
    if (event->position().x() < width() - ChartMargin - legendWidth_) {
        QChartView::wheelEvent(event);
        return;
    }
    ScrollLegend(-event->angleDelta().y() / WheelStep * WheelRows);
    event->accept();
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    legendFirst_ =
        LegendRowsInView(static_cast<int>(legend_.size()), LegendRowsThatFit(), legendFirst_).First;
    if (depth_) LayDepth();
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && ClickLegendArrow(event->position())) {
        event->accept();
        return;
    }
    if (depth_ && event->button() == Qt::LeftButton) {
        const QPointF at = event->position();
        const int series = RibbonAt(ribbons_, {at.x(), at.y()});
        if (series >= 0) {
            emit SeriesClicked(series);
            event->accept();
            return;
        }
    }
    QChartView::mousePressEvent(event);
}

} // namespace vt
