#include "SkinApp.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHForm.h"
#include "skin/TCoHLabels.h"

#include "skin/Fonts.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace vt {
namespace {

class Frame : public test::SkinTest {
  protected:
};

TEST_F(Frame, PartsFollowTheSizeAndTheLockButton) {
    TCoHForm form;
    form.resize(300, 200);
    form.show(); // a hidden window is laid out when it is shown
    EXPECT_EQ(form.PartRect(TCoHForm::UR), QRect(279, 0, 21, 30));
    EXPECT_EQ(form.PartRect(TCoHForm::TH), QRect(10, 0, 300 - 10 - 21, 22));
    EXPECT_EQ(form.PartRect(TCoHForm::LV), QRect(0, 30, 2, 200 - 30 - 10));
    EXPECT_EQ(form.PartRect(TCoHForm::BH), QRect(10, 198, 280, 2));
    EXPECT_EQ(form.CloseButton()->pos(), QPoint(283, 4));

    form.ShowLockButton(true);
    EXPECT_EQ(form.PartRect(TCoHForm::UR), QRect(262, 0, 38, 30));
    EXPECT_EQ(form.CloseButton()->pos(), QPoint(262 + 21, 4));
    EXPECT_EQ(form.LockButton()->pos(), QPoint(266, 4));
    EXPECT_FALSE(form.LockButton()->isHidden());
    form.LockButton()->click();
    EXPECT_TRUE(form.LockButton()->isHidden());
    EXPECT_FALSE(form.UnlockButton()->isHidden());
    form.UnlockButton()->click();
    EXPECT_FALSE(form.LockButton()->isHidden());

    form.HideLockButtons();
    EXPECT_EQ(form.PartRect(TCoHForm::UR).width(), 21);
}

TEST_F(Frame, CornersAreCutFromTheShape) {
    TCoHForm form;
    form.resize(120, 80);
    form.show();
    const QRegion shape = form.mask();
    for (QPoint corner : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 79), QPoint(119, 79)})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    for (QPoint inside : {QPoint(60, 40), QPoint(4, 0), QPoint(0, 6), QPoint(119, 40)})
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
}

TEST_F(Frame, StyleRecoloursLabelsAndButtonsExceptUnderSilver) {
    TCoHForm form;
    auto* blue = new TCoHLabel("Player", &form);
    blue->SetColor(AccentColour(clCoH));
    auto* black = new TCoHLabel("Level", &form);
    auto* silver = new TCoHLabel("Fixed", &form);
    silver->SetStyle(clCoS);
    auto* button = new TCoHButton("OK", &form);

    form.SetStyle(clCoV);
    EXPECT_EQ(blue->Color(), QColor(153, 0, 0));
    EXPECT_EQ(blue->Style(), clCoV);
    EXPECT_EQ(black->Color(), QColor(Qt::black));
    EXPECT_EQ(black->Style(), clCoV);
    EXPECT_EQ(silver->Style(), clCoS);
    EXPECT_EQ(button->Style(), clCoV);

    form.SetStyle(clCoS);
    EXPECT_EQ(form.Style(), clCoS);
    EXPECT_EQ(blue->Color(), QColor(153, 0, 0));
    EXPECT_EQ(blue->Style(), clCoV);
    EXPECT_EQ(button->Style(), clCoV);

    form.SetStyle(clCoX);
    EXPECT_EQ(blue->Color(), QColor(0, 128, 0));
}

// A window that draws its own look gets its override for the first look too.
class OwnLookForm : public TCoHForm {
  public:
    void SetStyle(TCoHStyle style) override {
        ++calls;
        TCoHForm::SetStyle(style);
    }
    int calls = 0;
};

TEST_F(Frame, FirstLookGoesThroughTheOverride) {
    OwnLookForm form;
    form.resize(100, 60);
    form.show();
    EXPECT_EQ(form.calls, 1);
    EXPECT_EQ(form.Style(), clCoH);
}

TEST_F(Frame, TitleAndCloseButton) {
    TCoHForm form;
    form.resize(160, 90);
    form.WindowTitle("Accuracy");
    EXPECT_EQ(form.Title(), "Accuracy");
    EXPECT_EQ(form.windowTitle(), "Accuracy");
    form.show();
    ASSERT_TRUE(form.isVisible());
    QTest::mouseClick(form.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Frame, ATitleWiderThanTheStripIsCutAndShownWholeAsItsTooltip) {
    TCoHForm form;
    form.resize(330, 90);
    form.show();
    const QString shortTitle = QStringLiteral("Slot - (empty)");
    const QString longTitle =
        QStringLiteral("Selection - Accuracy/Damage (Nucleolus Accuracy/Damage Exposure Enhancement)");
    const QPoint onTitle(40, 8);
    // What a tooltip request at a point shows; asked before any tip shows, as
    // a tip goes away only after a while.
    const auto tipAt = [&form](QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, form.mapToGlobal(at));
        QApplication::sendEvent(&form, &help);
        return QToolTip::text();
    };

    form.WindowTitle(shortTitle);
    EXPECT_EQ(form.ShownTitle(), shortTitle);
    EXPECT_EQ(tipAt(onTitle), QString());

    form.WindowTitle(longTitle);
    const QString shown = form.ShownTitle();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(longTitle.startsWith(shown.chopped(1)));
    // It ends before the upper right corner with the close button.
    EXPECT_LE(10 + QFontMetrics(ProgramFont(8, true)).horizontalAdvance(shown),
              form.PartRect(TCoHForm::UR).left());
    EXPECT_EQ(tipAt(QPoint(40, 60)), QString()); // below the strip
    EXPECT_EQ(tipAt(onTitle), longTitle);
    EXPECT_EQ(form.windowTitle(), longTitle);
}

} // namespace
} // namespace vt
