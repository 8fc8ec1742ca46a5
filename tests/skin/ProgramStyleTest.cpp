#include "skin/ProgramStyle.h"

#include "SkinApp.h"

#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>

namespace vt::test {
namespace {

// Whether this process has an image format plugin loaded.
bool ImagePluginsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("/imageformats/");
}

int PaintedPixels(const QIcon& icon) {
    const QImage image = icon.pixmap(QSize(16, 16)).toImage();
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

// The main window's menu bar is made without reading a picture file, so no
// image format plugin (nor Qt SVG behind one) is loaded for it; its
// extension arrows are still drawn.
TEST_F(SkinTest, AMenuBarLoadsNoImagePluginAndItsArrowsAreDrawn) {
    if (ImagePluginsLoaded()) GTEST_SKIP() << "an earlier test in this process loaded the plugins";
    const QString before = QApplication::style()->name();
    UseProgramStyle();
    UseProgramStyle();
    auto* style = dynamic_cast<ProgramStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name(), before);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    EXPECT_FALSE(ImagePluginsLoaded());
    for (const auto icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
        EXPECT_GT(PaintedPixels(QApplication::style()->standardIcon(icon)), 10) << icon;
    EXPECT_FALSE(ImagePluginsLoaded());
    // Every other icon is the wrapped style's.
    EXPECT_FALSE(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).isNull());
}

} // namespace
} // namespace vt::test
