// A bare Qt window of the main window's size and nothing else: bench/run.sh
// prints its start-up figures beside the yardstick's, for information.
#include "MainSizedWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    ShowMainSizedWindow(window, argc, argv);
    return app.exec();
}
