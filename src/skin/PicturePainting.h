// Small drawing helpers shared by the picture generators.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <optional>

namespace vt {

// A picture of the given size, filled (transparent unless a colour is given).
QImage Canvas(int width, int height, QColor fill = Qt::transparent);

// A painter with antialiasing for shapes and text.
void Smooth(QPainter& painter);

QColor Mix(const QColor& a, const QColor& b, double t);
QColor Scaled(const QColor& c, double factor);
// A saturated colour spread evenly around the wheel by a number, so pictures
// numbered next to each other never look alike.
QColor SpreadHue(int number, int saturation = 190, int value = 230);

// The largest face, from pixelSize down to minimum, in which text fits
// maxWidth; condensed when even the smallest is too wide.
QFont FittedFont(const QString& text, int maxWidth, int pixelSize, int minimum, bool bold);

// Text drawn with a one-pixel dark shadow below and to the right.
void ShadowedText(QPainter& painter, const QRectF& rect, int flags, const QString& text, const QColor& colour,
                  const QColor& shadow = QColor(0, 0, 0, 220));

// Whole-number suffix of a name after a prefix ("no12" after "no" is 12);
// nothing when the rest is not a number in 1..limit.
std::optional<int> NumberAfter(const QString& name, const QString& prefix, int limit);

} // namespace vt
