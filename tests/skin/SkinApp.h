// One application object for the widget tests of this program, made before
// any fixture builds its widgets.
#pragma once

#include <QApplication>

#include <gtest/gtest.h>

namespace vt::test {

inline QApplication& SkinApp() {
    static int argc = 1;
    static char name[] = "skin_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: tearing Qt down among the other static destructors at
    // exit crashes it, and the process ends anyway.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class SkinTest : public ::testing::Test {
  protected:
    SkinTest() { SkinApp(); }
};

} // namespace vt::test
