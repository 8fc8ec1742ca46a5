#include "updater/ui/QtTaskScheduler.h"

#include <QMetaObject>

namespace vt {

void QtTaskScheduler::Post(std::function<void()> task) {
    QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
}

} // namespace vt
