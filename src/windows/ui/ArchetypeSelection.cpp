#include "windows/ui/ArchetypeSelection.h"

#include "skin/Fonts.h"
#include "skin/QtText.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHCheckBox.h"
#include "skin/TCoHGroupBox.h"
#include "skin/TCoHLabels.h"

namespace vt {

namespace {

const QRect SideGroupRect[2] = {QRect(3, 3, 341, 166), QRect(3, 171, 341, 166)};
const QRect SideLabelRect(8, 5, 60, 16);
const QRect SetAllRect(201, 4, 68, 18);
const QRect ClearAllRect(271, 4, 66, 18);
const QSize BoxSize(145, 17);

} // namespace

ArchetypeSelection::ArchetypeSelection(ResultSelectionFlags& flags, QWidget* parent)
    : QWidget(parent), flags_(flags) {
    resize(PanelSize);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    MakeSideGroup(GameSide::CoH);
    MakeSideGroup(GameSide::CoV);
}

void ArchetypeSelection::MakeSideGroup(GameSide side) {
    const int s = SideIndex(side);
    auto* group = new TCoHGroupBox(QString(), this);
    group->SetShowCaption(false);
    group->setGeometry(SideGroupRect[s]);

    auto* label =
        new TCoHText(side == GameSide::CoH ? QStringLiteral("CoH") : QStringLiteral("CoV"), group);
    label->setFont(ProgramFont(8, true));
    label->SetTextColor(Qt::white);
    label->SetTransparent(true);
    label->SetAutoSize(false);
    label->setGeometry(SideLabelRect);

    auto* setAll = new TCoHButton(QStringLiteral("Set All"), group);
    setAll->setGeometry(SetAllRect);
    connect(setAll, &QPushButton::clicked, this, [this, side] { SideClick(side, true); });
    auto* clearAll = new TCoHButton(QStringLiteral("Clear All"), group);
    clearAll->setGeometry(ClearAllRect);
    connect(clearAll, &QPushButton::clicked, this, [this, side] { SideClick(side, false); });
    buttons_[s][0] = setAll;
    buttons_[s][1] = clearAll;

    for (int e = 1; e <= MainArchetypeCount; ++e) {
        const SelectionBoxPlace place = SelectionPlace(e);
        if (place.Side != side) continue;
        auto* box = new TCoHCheckBox(Q(SelectionCaption(e)), group);
        box->setObjectName(QStringLiteral("Archetype%1").arg(e));
        box->setGeometry(QRect(QPoint(place.Left, place.Top), BoxSize));
        box->setChecked(flags_[e]);
        connect(box, &QCheckBox::toggled, this, [this, e] { BoxClick(e); });
        boxes_[e] = box;
    }
}

void ArchetypeSelection::ShowFlags() {
    updating_ = true;
    for (int e = 1; e <= MainArchetypeCount; ++e) boxes_[e]->setChecked(flags_[e]);
    updating_ = false;
}

void ArchetypeSelection::BoxClick(int entry) {
    if (updating_) return;
    flags_[entry] = boxes_[entry]->isChecked();
    emit Changed();
}

void ArchetypeSelection::SideClick(GameSide side, bool selected) {
    SetSideSelection(flags_, side, selected);
    ShowFlags();
    emit Changed();
}

} // namespace vt
