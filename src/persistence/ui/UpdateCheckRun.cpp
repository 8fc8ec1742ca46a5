#include "persistence/ui/UpdateCheckRun.h"

#include "persistence/UpdateCheck.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QProcess>

namespace vt {

bool RunUpdateCheck(HttpClient& http, const std::string& baseUrl, const std::filesystem::path& programFolder,
                    const UpdateQuestion& ask) {
    VersionCheckResult result;
    bool finished = false;
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(),
                    QString::fromLatin1(kCheckingForUpdatesText.data(),
                                        static_cast<qsizetype>(kCheckingForUpdatesText.size())),
                    QMessageBox::Cancel, QApplication::activeWindow());
    QEventLoop wait;
    VersionCheck check;
    check.Start(http, baseUrl, [&](const VersionCheckResult& answer) {
        result = answer;
        finished = true;
        box.done(QMessageBox::Ok);
        wait.quit();
    });
    if (!finished) box.exec();
    // Cancel only closes the message; the check itself runs to its end, which
    // its time-outs bound.
    if (!finished) wait.exec();
    const auto question = UpdateOfferQuestion(result);
    if (!question || !ask(QString::fromStdString(*question))) return false;
    const UpdaterLaunch launch = PlanUpdaterLaunch(programFolder);
    // Started without a shell and not waited for; a failure to start is not reported.
    QProcess::startDetached(QString::fromStdString(launch.program.string()), {},
                            QString::fromStdString(programFolder.string()));
    return launch.closeMainWindow;
}

} // namespace vt
