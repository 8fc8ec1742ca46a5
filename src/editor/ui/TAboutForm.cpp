#include "editor/ui/TAboutForm.h"

#include "common/ProgramVersion.h"
#include "skin/Fonts.h"
#include "skin/PictureLibrary.h"
#include "skin/TCoHButton.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>

namespace vt {

TAboutForm::TAboutForm(PictureLibrary& library, QWidget* mainForm) : TCoHForm(mainForm), mainForm_(mainForm) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("AboutForm"));
    setWindowModality(Qt::ApplicationModal);
    WindowTitle(QStringLiteral("About"));
    setFixedSize(241, 120);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    auto* picture = new QLabel(this);
    picture->setPixmap(library.pixmap(QStringLiteral("IconOn1")));
    picture->setGeometry(14, 40, 24, 24);
    const QString version =
        QStringLiteral("v") + QString::fromLatin1(ProgramVersion.data(), ProgramVersion.size());
    const QString lines[] = {QStringLiteral("Dr. Halvek's"), QStringLiteral("Veltrane for"),
                             QStringLiteral("City of Heroes & Villains"), version};
    // Smoothed, the bold face's strokes come out thin and grey at this size;
    // unsmoothed they are the solid white bold lines the box is drawn with.
    QFont lineFont = ProgramFont(8, true);
    lineFont.setStyleStrategy(QFont::NoAntialias);
    int y = 32;
    for (const QString& line : lines) {
        auto* label = new QLabel(line, this);
        label->setFont(lineFont);
        QPalette text = label->palette();
        text.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(text);
        label->setGeometry(52, y, 180, 14);
        y += 14;
    }
    ok_ = new TCoHButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("AboutOK"));
    ok_->setGeometry(83, 94, 75, 20);
    connect(ok_, &QPushButton::clicked, this, [this] { close(); });
    BuildForm();
}

void TAboutForm::ShowModal() {
    if (!placed_ && mainForm_) {
        move(mainForm_->geometry().topLeft() + QPoint(358, 282));
        placed_ = true;
    }
    show();
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
}

void TAboutForm::hideEvent(QHideEvent* event) {
    TCoHForm::hideEvent(event);
    if (loop_) loop_->quit();
}

// "OK" is both the default and the cancel button.
void TAboutForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        ok_->click();
        return;
    default:
        TCoHForm::keyPressEvent(event);
    }
}

} // namespace vt
