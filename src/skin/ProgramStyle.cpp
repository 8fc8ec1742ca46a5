#include "skin/ProgramStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace vt {

namespace {

// Two chevrons pointing right (or down), in the button text colour, drawn at
// whatever size is asked for.
class ExtensionArrows final : public QIconEngine {
  public:
    explicit ExtensionArrows(bool down) : down_(down) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        const qreal side = qMin(rect.width(), rect.height());
        QPainterPath arrows;
        for (const qreal at : {0.25, 0.5}) {
            arrows.moveTo(at * side, 0.3 * side);
            arrows.lineTo((at + 0.2) * side, 0.5 * side);
            arrows.lineTo(at * side, 0.7 * side);
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.center() - QPointF(side, side) / 2);
        if (down_) {
            painter->translate(side, 0);
            painter->rotate(90);
        }
        painter->setPen(
            QPen(QApplication::palette().color(group, QPalette::ButtonText), qMax(1.0, side / 10)));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(arrows);
        painter->restore();
    }

    QIconEngine* clone() const override { return new ExtensionArrows(down_); }

  private:
    bool down_;
};

} // namespace

ProgramStyle::ProgramStyle(const QString& key) : QProxyStyle(key) {}

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton) return QIcon(new ExtensionArrows(false));
    if (icon == SP_ToolBarVerticalExtensionButton) return QIcon(new ExtensionArrows(true));
    return QProxyStyle::standardIcon(icon, option, widget);
}

void UseProgramStyle() {
    if (dynamic_cast<ProgramStyle*>(QApplication::style())) return;
    // By name: the application deletes its current style when given another.
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}

} // namespace vt
