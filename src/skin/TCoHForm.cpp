#include "skin/TCoHForm.h"

#include "skin/Fonts.h"
#include "skin/PictureLibrary.h"
#include "skin/PicturePainting.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHLabels.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>
#include <QWindow>

namespace vt {
namespace {

constexpr int ButtonTop = 4;
constexpr int TitleLeft = 10;
constexpr int TitleTop = 3;
const QColor TitleYellow(255, 255, 0);

const char* const PartNames[] = {"UL", "UR", "LL", "LR", "TH", "LV", "RV", "BH"};

// The logical pixels of a corner mask that are cut from the window's shape,
// each judged by the mask's pixel at its centre.
QRegion TrimRegion(const QImage& trim, QPoint at) {
    QRegion cut;
    const qreal ratio = trim.devicePixelRatio();
    const QSize logical = LogicalSize(trim);
    const auto pixel = [ratio](int x) { return static_cast<int>((x + 0.5) * ratio); };
    for (int y = 0; y < logical.height(); ++y)
        for (int x = 0; x < logical.width(); ++x)
            if (trim.valid(pixel(x), pixel(y)) && trim.pixel(pixel(x), pixel(y)) != 0)
                cut += QRect(at.x() + x, at.y() + y, 1, 1);
    return cut;
}

} // namespace

TFrameButton::TFrameButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    resize(13, 13);
}

void TFrameButton::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void TFrameButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QRect(isDown() ? QPoint(1, 1) : QPoint(0, 0), LogicalSize(picture_)), picture_);
}

TCoHForm::TCoHForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), closeButton_(new TFrameButton(this)),
      lockButton_(new TFrameButton(this)), unlockButton_(new TFrameButton(this)) {
    setFont(ProgramFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    setMouseTracking(true);
    lockButton_->hide();
    unlockButton_->hide();
    connect(closeButton_, &QAbstractButton::clicked, this, [this] { Button1Click(); });
    connect(lockButton_, &QAbstractButton::clicked, this, [this] { LockButtonClick(); });
    connect(unlockButton_, &QAbstractButton::clicked, this, [this] { UnlockButtonClick(); });
    LoadPictures(style_);
    BuildForm();
}

bool TCoHForm::LockShown() const {
    return !lockButton_->isHidden() || !unlockButton_->isHidden();
}

void TCoHForm::LoadPictures(TCoHStyle style) {
    const PictureLibrary& library = PictureLibrary::Program();
    const QString prefix = FramePrefix(style);
    for (int part = 0; part < PartCount; ++part) {
        QString name = prefix + QLatin1String(PartNames[part]);
        if (part == UR && LockShown()) name += QLatin1Char('2');
        pictures_[part] = library.picture(name);
    }
    closeButton_->SetPicture(library.picture(prefix + QStringLiteral("Button")));
    lockButton_->SetPicture(library.picture(prefix + QStringLiteral("Locked")));
    unlockButton_->SetPicture(library.picture(prefix + QStringLiteral("Unlocked")));
}

void TCoHForm::SetStyle(TCoHStyle style) {
    style_ = style;
    styleSet_ = true;
    LoadPictures(style);
    BuildForm();
    update();
    if (style == clCoS) return;
    for (TCoHLabel* label : findChildren<TCoHLabel*>()) {
        if (label->Style() != clCoS) label->SetStyle(style);
        if (label->Color() != QColor(Qt::black)) label->SetColor(AccentColour(style));
    }
    for (TCoHButton* button : findChildren<TCoHButton*>()) button->SetStyle(style);
}

void TCoHForm::BuildForm() {
    const int w = width();
    const int h = height();
    const auto sizeOf = [this](Part part) { return LogicalSize(pictures_[part]); };
    rects_[UL] = QRect(QPoint(0, 0), sizeOf(UL));
    rects_[UR] = QRect(QPoint(w - sizeOf(UR).width(), 0), sizeOf(UR));
    rects_[LL] = QRect(QPoint(0, h - sizeOf(LL).height()), sizeOf(LL));
    rects_[LR] = QRect(QPoint(w - sizeOf(LR).width(), h - sizeOf(LR).height()), sizeOf(LR));
    rects_[TH] =
        QRect(rects_[UL].width(), 0, w - rects_[UL].width() - rects_[UR].width(), sizeOf(TH).height());
    rects_[LV] =
        QRect(0, rects_[UL].height(), sizeOf(LV).width(), h - rects_[UL].height() - rects_[LL].height());
    rects_[RV] = QRect(w - sizeOf(RV).width(), rects_[UR].height(), sizeOf(RV).width(),
                       h - rects_[UR].height() - rects_[LR].height());
    rects_[BH] = QRect(rects_[LL].width(), h - sizeOf(BH).height(),
                       w - rects_[LL].width() - rects_[LR].width(), sizeOf(BH).height());

    const int cornerLeft = rects_[UR].left();
    closeButton_->move(cornerLeft + (LockShown() ? 21 : 4), ButtonTop);
    lockButton_->move(cornerLeft + 4, ButtonTop);
    unlockButton_->move(cornerLeft + 4, ButtonTop);

    const PictureLibrary& library = PictureLibrary::Program();
    QRegion shape(rect());
    shape -= TrimRegion(library.picture(QStringLiteral("ULTrim")), QPoint(0, 0));
    const QImage urTrim = library.picture(QStringLiteral("URTrim"));
    shape -= TrimRegion(urTrim, QPoint(w - LogicalSize(urTrim).width(), 0));
    const QImage llTrim = library.picture(QStringLiteral("LLTrim"));
    shape -= TrimRegion(llTrim, QPoint(0, h - LogicalSize(llTrim).height()));
    const QImage lrTrim = library.picture(QStringLiteral("LRTrim"));
    shape -= TrimRegion(lrTrim, QPoint(w - LogicalSize(lrTrim).width(), h - LogicalSize(lrTrim).height()));
    setMask(shape);
}

QRect TCoHForm::TitleRect() const {
    return QRect(TitleLeft, TitleTop, rects_[TH].width(), QFontMetrics(ProgramFont(8, true)).height());
}

QString TCoHForm::ShownTitle() const {
    return QFontMetrics(ProgramFont(8, true)).elidedText(title_, Qt::ElideRight, TitleRect().width());
}

void TCoHForm::WindowTitle(const QString& text) {
    if (text == title_) return;
    title_ = text;
    setWindowTitle(text);
    update(rects_[TH].united(TitleRect()));
}

void TCoHForm::Button1Click() {
    close();
}

void TCoHForm::ShowLockButton(bool locked) {
    lockButton_->setVisible(locked);
    unlockButton_->setVisible(!locked);
    LoadPictures(style_);
    BuildForm();
    update();
}

void TCoHForm::HideLockButtons() {
    lockButton_->hide();
    unlockButton_->hide();
    LoadPictures(style_);
    BuildForm();
    update();
}

void TCoHForm::ResizeBottom() {}

void TCoHForm::ResizeCursor() {
    setCursor(Qt::ArrowCursor);
}

void TCoHForm::LockButtonClick() {
    lockButton_->hide();
    unlockButton_->show();
}

void TCoHForm::UnlockButtonClick() {
    unlockButton_->hide();
    lockButton_->show();
}

void TCoHForm::StartBottomResize() {
    QWindow* handle = windowHandle();
    if (handle && handle->startSystemResize(Qt::BottomEdge)) return;
    // Without the window system's sizing (no window manager, some Wayland
    // compositors) the edge follows the pointer itself, as the title strip's
    // drag does.
    resizing_ = true;
    resizeOffset_ = pressGlobalY_ - height();
}

void TCoHForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int part = 0; part < PartCount; ++part) painter.drawImage(rects_[part], pictures_[part]);
    PaintTitle(painter);
}

void TCoHForm::PaintTitleStrip(QPainter& painter) const {
    for (const Part part : {UL, UR, TH}) painter.drawImage(rects_[part], pictures_[part]);
    PaintTitle(painter);
}

void TCoHForm::PaintTitle(QPainter& painter) const {
    if (title_.isEmpty()) return;
    painter.setFont(ProgramFont(8, true));
    const QRect box = TitleRect();
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter.setPen(Qt::black);
    const QString shown = ShownTitle();
    painter.drawText(box.translated(1, 1), flags, shown);
    painter.setPen(TitleYellow);
    painter.drawText(box, flags, shown);
}

void TCoHForm::resizeEvent(QResizeEvent*) {
    BuildForm();
}

void TCoHForm::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && (rects_[TH].contains(at) || TitleRect().contains(at))) {
        QWindow* handle = windowHandle();
        if (!handle || !handle->startSystemMove()) {
            dragging_ = true;
            dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
        }
        return;
    }
    if (event->button() == Qt::LeftButton && rects_[BH].contains(at)) {
        pressGlobalY_ = event->globalPosition().toPoint().y();
        ResizeBottom();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TCoHForm::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        move(event->globalPosition().toPoint() - dragOffset_);
        return;
    }
    if (resizing_) {
        resize(width(), event->globalPosition().toPoint().y() - resizeOffset_);
        return;
    }
    if (rects_[BH].contains(event->position().toPoint()))
        ResizeCursor();
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void TCoHForm::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    resizing_ = false;
    QWidget::mouseReleaseEvent(event);
}

bool TCoHForm::event(QEvent* event) {
    // The first look goes through SetStyle once the window is complete, so a
    // window that overrides it gets its own version.
    if (event->type() == QEvent::Polish && !styleSet_) SetStyle(style_);
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QRect strip = rects_[TH].united(TitleRect());
        if (strip.contains(help->pos()) && ShownTitle() != title_) {
            QToolTip::showText(help->globalPos(), title_, this, strip);
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace vt
