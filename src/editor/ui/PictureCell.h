// One picture of the grid or the tray: it keeps the key it was drawn from, so
// an unchanged key draws nothing, and reports the mouse to its owner.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

namespace vt {

class PictureCell : public QWidget {
  public:
    explicit PictureCell(const QString& name, QWidget* parent);

    // The drawing key starts as "0" so the first drawing always happens.
    const QString& Key() const { return key_; }
    // Replaces the picture and its key, and sets the size to the picture's.
    void SetPicture(const QImage& picture, const QString& key);
    const QImage& Picture() const { return picture_; }
    // The hint: the tooltip, "|" and the long part the status bar may show.
    void SetHint(const QString& tooltip, const QString& longPart);

    std::function<void(PictureCell& cell, const QPoint& at, Qt::MouseButton button)> OnPress;
    // Released over the cell.
    std::function<void(PictureCell& cell, Qt::MouseButton button)> OnRelease;
    std::function<void(PictureCell& cell)> OnEnter;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

  private:
    QImage picture_;
    QString key_ = QStringLiteral("0");
};

} // namespace vt
