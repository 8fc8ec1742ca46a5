#include "windows/ui/TToolForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace vt {

QPoint PlaceInside(const QRect& area, const QRect& place) {
    const int x = std::max(area.left(), std::min(place.left(), area.left() + area.width() - place.width()));
    const int y = std::max(area.top(), std::min(place.top(), area.top() + area.height() - place.height()));
    return QPoint(x, y);
}

ShortcutKey ShortcutKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return ShortcutKey::Plus;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return ShortcutKey::Minus;
    case Qt::Key_B:
        return ShortcutKey::B;
    case Qt::Key_E:
        return ShortcutKey::E;
    case Qt::Key_U:
        return ShortcutKey::U;
    case Qt::Key_I:
        return ShortcutKey::I;
    default:
        return ShortcutKey::Other;
    }
}

TToolForm::TToolForm(QWidget* mainForm, const QString& name, QPoint firstShowOffset)
    : TCoHForm(mainForm), mainForm_(mainForm), firstShowOffset_(firstShowOffset) {
    // A tool window of the main window: no system border, kept above it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setObjectName(name);
}

void TToolForm::showEvent(QShowEvent* event) {
    TCoHForm::showEvent(event);
    const bool first = firstShow_;
    if (first) {
        firstShow_ = false;
        if (mainForm_) {
            const int frameHeight = mainForm_->frameGeometry().height() - mainForm_->height();
            move(mainForm_->x() + firstShowOffset_.x(), mainForm_->y() + frameHeight + firstShowOffset_.y());
        }
    }
    FormShow(first);
    // After FormShow, which may still size the window. The screen is the one
    // the place lies on, else the main window's: an offset meant for a large
    // screen must not put the window out of reach on a small one.
    if (first) {
        const QRect place = frameGeometry();
        const QScreen* screen = QGuiApplication::screenAt(place.center());
        if (!screen && mainForm_) screen = mainForm_->screen();
        if (!screen) screen = this->screen();
        if (screen) move(pos() + PlaceInside(screen->availableGeometry(), place) - place.topLeft());
    }
}

void TToolForm::closeEvent(QCloseEvent* event) {
    emit Closed();
    event->accept();
}

void TToolForm::keyPressEvent(QKeyEvent* event) {
    emit Shortcut(ShortcutKeyOf(event->key()), event->modifiers().testFlag(Qt::ControlModifier));
    TCoHForm::keyPressEvent(event);
}

void TToolForm::mouseMoveEvent(QMouseEvent* event) {
    TCoHForm::mouseMoveEvent(event);
    if (clearsHover_) emit MouseLeftPowers();
}

bool TToolForm::event(QEvent* event) {
    // Moves over the window's controls reach only their own widgets; entering
    // the window is enough to tell that the mouse left the main window.
    if (event->type() == QEvent::Enter && clearsHover_) emit MouseLeftPowers();
    return TCoHForm::event(event);
}

} // namespace vt
