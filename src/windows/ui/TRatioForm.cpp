#include "windows/ui/TRatioForm.h"

#include "skin/Fonts.h"
#include "skin/QtText.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHCheckBox.h"
#include "skin/TCoHEdit.h"
#include "skin/TCoHLabels.h"

#include <QFocusEvent>

#include <algorithm>

namespace vt {

namespace {

const QString WindowCaption = QStringLiteral("Damage Ratio & Simulation Options");
const QSize ClientSize(671, 287);
constexpr int ControlHeight = 17;
const QPoint FirstShowOffset(15, 343);
const QRect AlwaysUseRect(405, 264, 28, 17);
const QRect ResetRect(604, 261, 61, 18);
const QColor CaptionGround(0, 51, 255);
const QColor CaptionText(255, 255, 0);
const QColor FieldText(0, 0, 255);
const QColor CompleteTotal(Qt::white);
const QColor IncompleteTotal(Qt::red);

QRect PlaceOf(const RatioPlace& place) {
    return QRect(place.Left, place.Top, place.Width, ControlHeight);
}

void SetHint(QWidget* control) {
    control->setProperty("hint", QStringLiteral("|") + Q(RatioHint));
}

} // namespace

TRatioForm::TRatioForm(DamageRatioSettings& ratios, QWidget* mainForm)
    : TToolForm(mainForm, QStringLiteral("RatioForm"), FirstShowOffset), ratios_(ratios) {
    WindowTitle(WindowCaption);
    setFont(ProgramFont());
    setFixedSize(ClientSize);

    for (const RatioCaption& entry : RatioCaptions) {
        auto* caption = new TCoHLabel(Q(entry.Text), this);
        caption->SetStyle(clCoS);
        caption->SetAutoSize(false);
        caption->SetAlignment(Qt::AlignHCenter);
        caption->SetFontShadow(true);
        caption->SetColor(CaptionGround);
        caption->SetTextColor(CaptionText);
        caption->setGeometry(PlaceOf(entry.Place));
        if (entry.Hinted) SetHint(caption);
    }

    for (int f = 0; f < RatioFieldCount; ++f) {
        const RatioField& entry = RatioFields[static_cast<std::size_t>(f)];
        auto* field = new TCoHEdit(this);
        field->setObjectName(Q(entry.Name));
        field->SetEditType(etPercent);
        field->SetSuffix(QStringLiteral("%"));
        field->setAlignment(Qt::AlignRight);
        QPalette colours = field->palette();
        colours.setColor(QPalette::Text, FieldText);
        field->setPalette(colours);
        field->setGeometry(PlaceOf(entry.Place));
        if (entry.Hinted) SetHint(field);
        fields_[static_cast<std::size_t>(f)] = field;
    }

    for (int t = 0; t < RatioTotalCount; ++t) {
        const RatioTotal& entry = RatioTotals[static_cast<std::size_t>(t)];
        auto* total = new TCoHText(this);
        total->setObjectName(Q(entry.Name));
        total->setFont(ProgramFont(8, true));
        total->SetAutoSize(false);
        total->SetAlignment(Qt::AlignRight);
        total->setGeometry(PlaceOf(entry.Place));
        SetHint(total);
        totals_[static_cast<std::size_t>(t)] = total;
    }

    alwaysUse_ = new TCoHCheckBox(QString(), this);
    alwaysUse_->setObjectName(QStringLiteral("AlwaysUse"));
    alwaysUse_->setGeometry(AlwaysUseRect);
    connect(alwaysUse_, &QCheckBox::clicked, this, [this] { AlwaysUseClick(); });

    resetButton_ = new TCoHButton(QStringLiteral("Reset"), this);
    resetButton_->setObjectName(QStringLiteral("ResetButton2"));
    resetButton_->setGeometry(ResetRect);
    connect(resetButton_, &QPushButton::clicked, this, [this] { ResetButton2Click(); });

    // Fields track entering and leaving; every control shows its hint.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->installEventFilter(this);
    BuildForm();
    UpdateRatioGrid();
}

TCoHEdit* TRatioForm::Field(std::string_view name) const {
    return findChild<TCoHEdit*>(Q(name));
}

void TRatioForm::UpdateRatioGrid() {
    const RatioFieldTexts texts = RatioGridTexts(ratios_);
    for (std::size_t f = 0; f < texts.size(); ++f) fields_[f]->setText(QString::fromStdString(texts[f]));
    alwaysUse_->setChecked(ratios_.AlwaysUse);
    UpdateTotals();
    // The field being edited now holds the setting's text: it is entered afresh.
    enteredField_ = -1;
    for (int f = 0; f < RatioFieldCount; ++f)
        if (fields_[static_cast<std::size_t>(f)]->hasFocus()) FieldEnter(f);
}

void TRatioForm::UpdateTotals() {
    const auto texts = RatioTotalTexts(ratios_);
    for (std::size_t t = 0; t < texts.size(); ++t) {
        totals_[t]->SetCaption(QString::fromStdString(texts[t].Text));
        totals_[t]->SetTextColor(texts[t].Complete ? CompleteTotal : IncompleteTotal);
    }
}

void TRatioForm::FieldEnter(int field) {
    enteredField_ = field;
    enteredText_ = Field(field)->text();
}

void TRatioForm::FieldExit(int field) {
    RatioFieldTexts texts;
    for (std::size_t f = 0; f < texts.size(); ++f) texts[f] = fields_[f]->text().toStdString();
    const bool changed =
        RatioFieldExit(texts, field, enteredText_.toStdString(), alwaysUse_->isChecked(), ratios_);
    enteredField_ = -1;
    Field(field)->setText(QString::fromStdString(texts[static_cast<std::size_t>(field)]));
    UpdateTotals();
    if (changed) emit RatiosChanged();
}

void TRatioForm::ResetButton2Click() {
    ratios_ = DamageRatioSettings{};
    UpdateRatioGrid();
    emit RatiosChanged();
}

void TRatioForm::AlwaysUseClick() {
    ratios_.AlwaysUse = alwaysUse_->isChecked();
    emit RatiosChanged();
}

void TRatioForm::FormShow(bool) {
    UpdateRatioGrid();
}

bool TRatioForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        // A control without a hint empties the status line.
        emit StatusHint(watched->property("hint").toString());
        return TToolForm::eventFilter(watched, event);
    }
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return TToolForm::eventFilter(watched, event);
    const auto at = std::find(fields_.begin(), fields_.end(), watched);
    if (at == fields_.end()) return TToolForm::eventFilter(watched, event);
    const int field = static_cast<int>(at - fields_.begin());
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (event->type() == QEvent::FocusIn) {
        if (field != enteredField_) FieldEnter(field);
    } else if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
        // A context menu or another window taking the focus does not leave the field.
        FieldExit(field);
    }
    return TToolForm::eventFilter(watched, event);
}

} // namespace vt
