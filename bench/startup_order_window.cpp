// The yardstick of the start-up budgets: what the program's start-up order
// costs before its own windows. The application, the program's fonts, the
// loading strip shown and its pending messages processed, then a bare window
// of the main window's size. bench/run.sh gives the program's start-up time
// and peak memory as multiples of this program's.
#include "MainSizedWindow.h"
#include "persistence/ui/LoadingWindow.h"
#include "skin/Fonts.h"
#include "skin/PictureLibrary.h"

#include <QApplication>
#include <QTime>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vt::LoadProgramFonts();
    QApplication::setFont(vt::ProgramFont());
    vt::LoadingWindow loading(vt::PictureLibrary::Program(), QTime::currentTime().msec());
    loading.show();
    QApplication::processEvents();
    QWidget window;
    ShowMainSizedWindow(window, argc, argv);
    return app.exec();
}
