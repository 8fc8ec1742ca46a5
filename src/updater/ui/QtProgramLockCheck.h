// "Is the main program running?": it holds veltrane.lock in the program folder
// (a QLockFile) for its whole run.
#pragma once

#include "updater/UpdaterServices.h"

#include <QString>

namespace vt {

class QtProgramLockCheck : public RunningProgramCheck {
  public:
    explicit QtProgramLockCheck(const std::filesystem::path& programFolder);

    // Running while a live process holds the lock (or the lock cannot be
    // tested). A lock left behind by a process that is gone does not count.
    bool MainProgramRunning() override;

  private:
    QString lockPath_;
};

} // namespace vt
