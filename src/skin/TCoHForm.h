// The skinned window frame: a borderless window drawn inside a frame of
// pictures, with a title strip that drags it, a close button, an optional
// lock/unlock button, rounded corners and resize hooks on the bottom edge.
#pragma once

#include "skin/TCoHStyle.h"

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

class QPainter;

namespace vt {

// The close, lock and unlock buttons: a 13x13 picture that can be clicked.
class TFrameButton : public QAbstractButton {
  public:
    explicit TFrameButton(QWidget* parent = nullptr);
    void SetPicture(const QImage& picture);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

class TCoHForm : public QWidget {
    Q_OBJECT

  public:
    enum Part { UL, UR, LL, LR, TH, LV, RV, BH, PartCount };

    explicit TCoHForm(QWidget* parent = nullptr);

    // Applies a look's pictures to the frame and, except for the silver look,
    // recolours the window's skinned labels and buttons.
    virtual void SetStyle(TCoHStyle style);
    TCoHStyle Style() const { return style_; }

    // Lays the parts out for the current size and shapes the window.
    void BuildForm();
    // Sets the title, repainting the strip under it when it changes.
    void WindowTitle(const QString& text);
    QString Title() const { return title_; }
    // The title as the strip shows it: cut with "…" where it is wider than the
    // strip, the whole title then showing as the strip's tooltip.
    QString ShownTitle() const;

    // Closes the window (the close button and a dialog's first button).
    void Button1Click();

    // Shows the lock button (or its unlock twin), which also widens the upper
    // right corner and moves the close button.
    void ShowLockButton(bool locked);
    void HideLockButtons();

    // The title strip with its title and the two upper corners, for a child
    // that lies over them and paints them again: the painter's origin is the
    // window's.
    void PaintTitleStrip(QPainter& painter) const;

    QRect PartRect(Part part) const { return rects_[part]; }
    TFrameButton* CloseButton() const { return closeButton_; }
    TFrameButton* LockButton() const { return lockButton_; }
    TFrameButton* UnlockButton() const { return unlockButton_; }

  protected:
    // Hooks of the bottom edge: a press with the left button and a move over
    // it. The frame itself does not resize and shows the normal cursor.
    virtual void ResizeBottom();
    virtual void ResizeCursor();
    virtual void UnlockButtonClick();
    virtual void LockButtonClick();

    // For ResizeBottom overrides: the system's sizing from the bottom edge, or
    // where the system offers none, the frame's own until the button is let go.
    void StartBottomResize();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void LoadPictures(TCoHStyle style);
    bool LockShown() const;
    QRect TitleRect() const;
    void PaintTitle(QPainter& painter) const;

    TCoHStyle style_ = clCoH;
    bool styleSet_ = false;
    QString title_;
    QImage pictures_[PartCount];
    QRect rects_[PartCount];
    TFrameButton* closeButton_;
    TFrameButton* lockButton_;
    TFrameButton* unlockButton_;
    // Where a drag started, for platforms that cannot move a window for us.
    QPoint dragOffset_;
    bool dragging_ = false;
    // The same for a resize by the bottom edge: the pointer's distance from
    // the height it keeps.
    int pressGlobalY_ = 0;
    int resizeOffset_ = 0;
    bool resizing_ = false;
};

} // namespace vt
