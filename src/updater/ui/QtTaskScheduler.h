// Posts the update procedure's steps to the Qt event loop.
#pragma once

#include "updater/UpdaterServices.h"

#include <QObject>

namespace vt {

class QtTaskScheduler : public TaskScheduler {
  public:
    // Tasks still queued when the scheduler goes are dropped.
    void Post(std::function<void()> task) override;

  private:
    QObject context_;
};

} // namespace vt
