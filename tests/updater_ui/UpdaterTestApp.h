// The application object of the updater's tests: a QApplication, because the
// window is among what they drive; made before anything asks for Qt's loop.
#pragma once

#include "support/ui/WidgetTestApp.h"

namespace vt::test {

inline QApplication& UpdaterTestApp() {
    return WidgetTestApp("updater_ui_tests");
}

} // namespace vt::test
