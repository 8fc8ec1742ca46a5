#include "persistence/ui/LoadingWindow.h"

#include "skin/PictureLibrary.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace vt {

LoadingWindow::LoadingWindow(PictureLibrary& library, int milliseconds)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("LoadingForm"));
    setFixedSize(512, 32);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    auto* heroes = new QLabel(this);
    auto* villains = new QLabel(this);
    for (QLabel* banner : {heroes, villains}) {
        banner->setGeometry(0, 0, 512, 32);
        banner->setAlignment(Qt::AlignCenter);
    }
    heroes->setPixmap(library.pixmap(QStringLiteral("COHBanner")));
    villains->setPixmap(library.pixmap(QStringLiteral("COVBanner")));
    (milliseconds >= 500 ? heroes : villains)->hide();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace vt
