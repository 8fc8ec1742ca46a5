// The yardstick of the start-up figures: a bare Qt window of the main
// window's size and nothing else.
#include "MainSizedWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    ShowMainSizedWindow(window, argc, argv);
    return app.exec();
}
