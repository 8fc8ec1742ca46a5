#include "windows/ui/TEnhanceForm.h"

#include "model/Workspace.h"
#include "skin/Fonts.h"
#include "skin/PictureCompose.h"
#include "skin/PictureLibrary.h"
#include "skin/QtText.h"
#include "skin/TCoHLabels.h"

#include <QLabel>

#include <chrono>

namespace vt {

namespace {

const QPoint FirstShowOffset(607, 65);
constexpr int ClientWidth = 330;
constexpr int RightLeft = 74; // the heading and value columns
constexpr int RightWidth = 250;
constexpr int ColumnWidth = RightWidth / EnhancementColumnCount;
constexpr int LineHeight = 16;
constexpr int SetTop = 84;
const QPoint PictureAt(6, 28);
const QPoint SymbolOffset(5, 5);
const QColor HeadingColour(255, 255, 0);
const QColor Lime(0, 255, 0);

} // namespace

TEnhanceForm::TEnhanceForm(const Workspace& ws, const PictureLibrary& library, QWidget* mainForm)
    : TToolForm(mainForm, QStringLiteral("EnhanceForm"), FirstShowOffset), ws_(ws), library_(library) {
    WindowTitle(QStringLiteral("Enhancement"));
    enhanceDisp_ = new QLabel(this);
    enhanceDisp_->setObjectName(QStringLiteral("EnhanceDisp"));
    enhanceDisp_->setGeometry(QRect(PictureAt, QSize(27, 27)));
    for (int i = 0; i < 2; ++i) {
        uniqueStars_[i] = new QLabel(this);
        uniqueStars_[i]->setObjectName(QStringLiteral("UniqueStar%1").arg(i + 1));
        uniqueStars_[i]->setPixmap(library_.pixmap(QStringLiteral("UniqueStar")));
        uniqueStars_[i]->setGeometry(37 + 15 * i, 29, 12, 12);
    }
    unique_ = MakeText(QStringLiteral("Unique"), QRect(34, 42, 38, 14), Qt::AlignHCenter);
    unique_->SetCaption(QStringLiteral("Unique"));
    enhLevel_ = MakeText(QStringLiteral("EnhLevel"), QRect(4, 62, 68, LineHeight), Qt::AlignLeft);

    enhTitle_ =
        MakeText(QStringLiteral("EnhTitle"), QRect(RightLeft, 28, RightWidth, LineHeight), Qt::AlignHCenter);
    enhTitleE_ = MakeText(QStringLiteral("EnhTitleE"), QRect(RightLeft, 28, RightWidth / 2, LineHeight),
                          Qt::AlignHCenter);
    enhTitleE_->SetCaption(QStringLiteral("Enhances"));
    enhTitleI_ =
        MakeText(QStringLiteral("EnhTitleI"),
                 QRect(RightLeft + RightWidth / 2, 28, RightWidth / 2, LineHeight), Qt::AlignHCenter);
    enhTitleI_->SetCaption(QStringLiteral("Improves"));
    for (TCoHText* heading : {enhTitle_, enhTitleE_, enhTitleI_}) {
        heading->setFont(ProgramFont(8, true));
        heading->SetTextColor(HeadingColour);
    }
    for (int k = 1; k <= EnhancementColumnCount; ++k) {
        const int left = RightLeft + ColumnWidth * (k - 1);
        columnTitles_[k] = MakeText(QStringLiteral("EnhTitle%1").arg(k),
                                    QRect(left, 46, ColumnWidth, LineHeight), Qt::AlignHCenter);
        columnTitles_[k]->setFont(ProgramFont(8, true));
        columnValues_[k] = MakeText(QStringLiteral("EnhValue%1").arg(k),
                                    QRect(left, 62, ColumnWidth, LineHeight), Qt::AlignHCenter);
    }

    setBonus_ = MakeText(QStringLiteral("SetBonus"), QRect(6, SetTop, 100, LineHeight), Qt::AlignLeft);
    setBonus_->SetCaption(QStringLiteral("Set Bonuses :"));
    setBonus_->setFont(ProgramFont(8, true));
    setBonus_->SetTextColor(HeadingColour);
    for (int k = 2; k <= SetBonusLineCount; ++k) {
        const int top = SetTop + LineHeight * (k - 1);
        setLabels_[k] =
            MakeText(QStringLiteral("SetLabel%1").arg(k), QRect(10, top, 24, LineHeight), Qt::AlignLeft);
        setLabels_[k]->SetCaption(QStringLiteral("(%1)").arg(k));
        setBonuses_[k] = MakeText(QStringLiteral("SetBonus%1").arg(k),
                                  QRect(36, top, ClientWidth - 42, LineHeight), Qt::AlignLeft);
    }

    resize(ClientWidth, view_.ClientHeight);
}

TCoHText* TEnhanceForm::MakeText(const QString& name, const QRect& place, Qt::Alignment alignment) {
    auto* text = new TCoHText(this);
    text->setObjectName(name);
    text->SetAutoSize(false);
    text->SetTransparent(true);
    text->SetAlignment(alignment);
    text->SetTextColor(Qt::white);
    text->setGeometry(place);
    return text;
}

TCoHText* TEnhanceForm::Text(const QString& name) const {
    return findChild<TCoHText*>(name);
}

void TEnhanceForm::Refresh(const EnhancementShown& shown,
                           const OneBased<EnhSlotRecord, EnhSlotCount>& hoveredSlots, bool force) {
    shown_ = shown;
    hoveredSlots_ = hoveredSlots;
    if (!isVisible()) return;
    const std::string key = EnhancementKey(shown);
    if (key == key_ && !force) return;
    key_ = key;
    const auto start = std::chrono::steady_clock::now();
    view_ = MakeEnhancementView(ws_, ws_.CurrentComparison, shown_, hoveredSlots_);
    Redraw();
    lastRedraw_ =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count();
}

void TEnhanceForm::FormShow(bool) {
    Refresh(shown_, hoveredSlots_, true);
}

void TEnhanceForm::Redraw() {
    WindowTitle(Q(view_.Title));
    // The picture is composed again only for another pair of names.
    const QString names = Q(view_.FrameName) + QLatin1Char('|') + Q(view_.SymbolName);
    if (names != pictureNames_) {
        pictureNames_ = names;
        picture_ = view_.FrameName.empty()
                       ? QImage()
                       : ComposeOverlay(library_, Q(view_.FrameName), Q(view_.SymbolName), SymbolOffset);
        enhanceDisp_->setPixmap(QPixmap::fromImage(picture_));
    }
    enhanceDisp_->setVisible(!picture_.isNull());
    enhLevel_->SetCaption(Q(view_.LevelText));
    enhLevel_->setVisible(view_.LevelVisible);
    enhTitle_->SetCaption(Q(view_.Heading));
    enhTitle_->setVisible(!view_.SplitHeadings);
    enhTitleE_->setVisible(view_.SplitHeadings);
    enhTitleI_->setVisible(view_.SplitHeadings);
    for (int k = 1; k <= EnhancementColumnCount; ++k) {
        const bool shown = !view_.ColumnHeading[k].empty();
        columnTitles_[k]->SetCaption(Q(view_.ColumnHeading[k]));
        columnValues_[k]->SetCaption(Q(view_.ColumnValue[k]));
        columnTitles_[k]->setVisible(shown);
        columnValues_[k]->setVisible(shown);
    }
    unique_->setVisible(view_.Unique);
    for (QLabel* star : uniqueStars_) star->setVisible(view_.Unique);
    setBonus_->setVisible(view_.SetBonusesVisible);
    for (int k = 2; k <= SetBonusLineCount; ++k) {
        const SetBonusLine& line = view_.SetBonuses[k];
        setLabels_[k]->setVisible(line.Visible);
        setBonuses_[k]->setVisible(line.Visible);
        setBonuses_[k]->SetCaption(Q(line.Text));
        const QColor colour = line.Earned ? Lime : QColor(Qt::white);
        setLabels_[k]->SetTextColor(colour);
        setBonuses_[k]->SetTextColor(colour);
    }
    if (height() != view_.ClientHeight) resize(ClientWidth, view_.ClientHeight);
}

} // namespace vt
