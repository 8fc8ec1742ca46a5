// The program: the application title, the loading strip, the windows in their
// order, and the lock that tells the updater the program is running.
#include "common/ProgramLock.h"
#include "common/ui/ModuleHttpClient.h"
#include "editor/ui/ComparisonArgument.h"
#include "editor/ui/ProgramNames.h"
#include "editor/ui/TMainForm.h"
#include "editor/ui/WindowServices.h"
#include "persistence/Preferences.h"
#include "persistence/ui/LoadingWindow.h"
#include "skin/Fonts.h"
#include "skin/PictureLibrary.h"
#include "skin/ProgramStyle.h"
#include "skin/QtText.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    vt::NameApplication();

    QCommandLineParser arguments;
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addPositionalArgument(QStringLiteral("file"),
                                    QStringLiteral("A comparison file to open into comparison 1."),
                                    QStringLiteral("[FILE.cohset]"));
    arguments.process(app);
    const QString comparisonFile = vt::ComparisonArgument(arguments.positionalArguments());
    QApplication::setStyle(new vt::ProgramStyle);
    vt::LoadProgramFonts();
    QApplication::setFont(vt::ProgramFont());

    const QString folder = QCoreApplication::applicationDirPath();
    // Held for the whole run; a lock left by a crashed run is taken over. A
    // second copy of the program runs without it, the first still holds it.
    QLockFile lock(QDir(folder).filePath(vt::Q(vt::ProgramLockName)));
    lock.setStaleLockTime(0);
    lock.tryLock(0);

    vt::PictureLibrary& library = vt::PictureLibrary::Program();
    vt::LoadingWindow loading(library, QTime::currentTime().msec());
    loading.show();
    QApplication::processEvents();

    const std::filesystem::path programFolder = folder.toStdString();
    vt::TMainForm mainForm(programFolder, vt::DesktopServices(), library);
    mainForm.SetPreferencesFile(vt::PreferencesPath(
        programFolder, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString()));
    vt::ModuleHttpClient http;
    mainForm.SetHttpClient(&http);
    mainForm.OnStartupDone = [&] {
        loading.close();
        // From the event loop, once start-up has finished: the load may show
        // its message box.
        if (!comparisonFile.isEmpty())
            QTimer::singleShot(0, &mainForm, [&] { vt::OpenComparisonArgument(mainForm, comparisonFile); });
    };
    mainForm.show();
    return app.exec();
}
