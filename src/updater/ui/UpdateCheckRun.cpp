#include "updater/ui/UpdateCheckRun.h"

#include "common/AtomicFile.h"
#include "updater/InstallRecord.h"
#include "updater/UpdateCheck.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

namespace vt {

bool RunUpdateCheck(HttpClient& http, const UpdateSource& source, const std::filesystem::path& programFolder,
                    const TaskMessage& showWhile, const UpdateQuestion& ask, const UpdateNotice& tell) {
    VersionCheckResult result;
    bool finished = false;
    QEventLoop wait;
    VersionCheck check;
    // An unreadable record offers what a fresh installation of this release would take.
    InstalledUpdate installed;
    InstallRecord(programFolder).Read(installed);
    showWhile(QString::fromLatin1(CheckingForUpdatesText.data(),
                                  static_cast<qsizetype>(CheckingForUpdatesText.size())),
              [&] {
                  check.Start(http, source, installed, [&](const VersionCheckResult& answer) {
                      result = answer;
                      finished = true;
                      wait.quit();
                  });
                  // The time-outs of the request bound the wait.
                  if (!finished) wait.exec();
                  return result.Offer;
              });
    const auto question = UpdateOfferQuestion(result);
    if (!question) return false;
    // An updater that can only fail here is not offered.
    std::string reason;
    if (!CanCreateFilesIn(programFolder, reason)) {
        tell(QString::fromStdString(UpdateElsewhereText(result, reason)));
        return false;
    }
    if (!ask(QString::fromStdString(*question))) return false;
    const UpdaterLaunch launch = PlanUpdaterLaunch(programFolder);
    // Started without a shell and not waited for.
    const QString program = QString::fromStdString(launch.Program.string());
    if (!QFileInfo(program).isExecutable() ||
        !QProcess::startDetached(program, {}, QString::fromStdString(programFolder.string()))) {
        tell(QString::fromStdString(UpdaterMissingText(launch.Program)));
        return false;
    }
    return launch.CloseMainWindow;
}

} // namespace vt
