// The one application object a widget test program shares: made on first use,
// before any fixture builds its widgets, and never destroyed (tearing Qt down
// among the static destructors at exit crashes it, and the process ends
// anyway). name is the program name of the first call.
#pragma once

#include <QApplication>

#include <string>

namespace vt::test {

inline QApplication& WidgetTestApp(const char* name) {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    static int argc = 1;
    static std::string program = name;
    static char* argv[] = {program.data(), nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

} // namespace vt::test
