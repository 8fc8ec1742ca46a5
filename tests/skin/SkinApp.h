// One application object for the widget tests of this program, made before
// any fixture builds its widgets.
#pragma once

#include "support/ui/WidgetTestApp.h"

#include <gtest/gtest.h>

namespace vt::test {

inline QApplication& SkinApp() {
    return WidgetTestApp("skin_tests");
}

class SkinTest : public ::testing::Test {
  protected:
    SkinTest() { SkinApp(); }
};

} // namespace vt::test
