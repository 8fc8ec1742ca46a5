#include "MainFormFixture.h"

#include <QElapsedTimer>
#include <QLabel>

#include <cstdio>

namespace vt::test {
namespace {

// Notes the first paint of the watched window.
class FirstPaint : public QObject {
  public:
    bool Painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Painted = true;
        return false;
    }
};

using StartupTimeTest = MainFormTest;

// Creating the window, its first show with both default comparisons opened
// and computed, and its first paint. The figure is printed, not asserted.
// Pictures the window does not show yet wait for its first show, and are
// there by its first paint.
TEST_F(StartupTimeTest, FirstPaintedWindowWithBothDefaultsComputed) {
    QElapsedTimer clock;
    clock.start();
    form = std::make_unique<TMainForm>(folder, Services(), *library);
    const auto* logo = form->findChild<QLabel*>(QStringLiteral("Logo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->pixmap().isNull());
    FirstPaint paint;
    form->installEventFilter(&paint);
    form->show();
    ASSERT_TRUE(WaitFor([&] { return paint.Painted; }));
    const qint64 ms = clock.elapsed();
    std::printf("start to first painted main window: %lld ms\n", static_cast<long long>(ms));
    EXPECT_EQ(Ws().Comparisons[1].Title, "Issue 11");
    EXPECT_EQ(Ws().Comparisons[2].Title, "Issue 10");
    EXPECT_GT(form->Results().Results[1][1][1].Health, 0.0);
    EXPECT_GT(form->BuildTreeCount(), 0);
    EXPECT_FALSE(logo->pixmap().isNull());
    form->removeEventFilter(&paint);
}

} // namespace
} // namespace vt::test
