#include "SkinApp.h"

#include "skin/PictureCompose.h"
#include "skin/PictureLibrary.h"

#include <QColor>

namespace vt::test {
namespace {

using SlotNumbers = SkinTest;

// Pixels of the number's place that the number lights up over the bare base.
int LitByNumber(const QImage& with, const QImage& without) {
    int lit = 0;
    for (int y = 17; y < 25; ++y)
        for (int x = 6; x < 19; ++x)
            if (QColor(with.pixel(x, y)).lightness() > QColor(without.pixel(x, y)).lightness() + 80) ++lit;
    return lit;
}

// Every filled grade, the Hamidon, Eden and Sewer bases among them, shows its
// level number readably, lit or darkened.
TEST_F(SlotNumbers, EveryGradeShowsItsLevel) {
    PictureLibrary library;
    for (const char* base :
         {"TOOrigin", "DOOrigin2", "SOOrigin5", "HOOrigin1", "HOOrigin2", "HOOrigin3", "IOOrigin"})
        for (const bool on : {true, false}) {
            const QImage with = ComposeSlot(library, {base, "", 50, false, on});
            const QImage without = ComposeSlot(library, {base, "", 0, false, on});
            EXPECT_GT(LitByNumber(with, without), 8) << base << (on ? " on" : " off");
        }
}

} // namespace
} // namespace vt::test
