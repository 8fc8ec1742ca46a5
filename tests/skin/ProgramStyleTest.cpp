#include "skin/ProgramStyle.h"

#include "SkinApp.h"

#include <QFile>
#include <QMainWindow>
#include <QMenuBar>

namespace vt::test {
namespace {

// Whether this process has an image format plugin loaded.
bool ImagePluginsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("/imageformats/");
}

// The main window's menu bar is made without reading a picture file, so no
// image format plugin (nor Qt SVG behind one) is loaded for it.
TEST_F(SkinTest, AMenuBarLoadsNoImagePlugin) {
    if (ImagePluginsLoaded()) GTEST_SKIP() << "an earlier test in this process loaded the plugins";
    QApplication::setStyle(new ProgramStyle);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.menuBar()->addMenu(QStringLiteral("&Window"));
    EXPECT_FALSE(ImagePluginsLoaded());
    // Every other icon is the toolkit style's.
    EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).isNull());
}

} // namespace
} // namespace vt::test
