#include "windows/ui/TAccuracyForm.h"

#include "skin/Fonts.h"
#include "skin/QtText.h"
#include "skin/TCoHLabels.h"

namespace vt {

namespace {

const QString WindowCaption = QStringLiteral("Accuracy");
const QSize ClientSize(384, 166);
constexpr int LabelHeight = 17;
const QPoint FirstShowOffset(15, 462);
const QColor HeadingGround(0, 51, 255);
const QColor HeadingText(255, 255, 0);

TCoHLabel* Heading(QWidget* parent, std::string_view caption, const QRect& place) {
    auto* label = new TCoHLabel(Q(caption), parent);
    label->SetStyle(clCoS);
    label->SetAutoSize(false);
    label->SetAlignment(Qt::AlignHCenter);
    label->SetFontShadow(true);
    label->SetColor(HeadingGround);
    label->SetTextColor(HeadingText);
    label->setGeometry(place);
    return label;
}

int ColumnLeft(int levelDiff) {
    return AccuracyColumnLeft + AccuracyColumnStep * levelDiff;
}

int RowTop(int row) {
    return AccuracyRowTop + AccuracyRowStep * row;
}

} // namespace

TAccuracyForm::TAccuracyForm(const Workspace& ws, QWidget* mainForm)
    : TToolForm(mainForm, QStringLiteral("AccuracyForm"), FirstShowOffset), ws_(ws) {
    WindowTitle(WindowCaption);
    setFont(ProgramFont());
    setFixedSize(ClientSize);

    for (int n = 0; n < LevelDiffCount; ++n)
        Heading(this, LevelDiffHeadings[static_cast<std::size_t>(n)],
                QRect(ColumnLeft(n), AccuracyHeadingTop, AccuracyColumnWidth, LabelHeight));
    for (int row = 0; row < AccuracyRowCount; ++row) {
        Heading(this, AccuracyRowHeadings[static_cast<std::size_t>(row)],
                QRect(AccuracyRowHeadingLeft, RowTop(row), AccuracyRowHeadingWidth, LabelHeight));
        for (int n = 0; n < LevelDiffCount; ++n) {
            auto* value = new TCoHLabel(this);
            value->setObjectName(QString::fromStdString(AccuracyCellName(row, n)));
            value->SetAutoSize(false);
            value->SetAlignment(Qt::AlignRight);
            value->setGeometry(ColumnLeft(n), RowTop(row), AccuracyColumnWidth, LabelHeight);
        }
    }
    BuildForm();
}

TCoHLabel* TAccuracyForm::Cell(int row, int levelDiff) const {
    return findChild<TCoHLabel*>(QString::fromStdString(AccuracyCellName(row, levelDiff)));
}

void TAccuracyForm::UpdateAccuracyGrid() {
    const AccuracyTableRecord& table = ws_.AccuracyTable[ws_.CurrentComparison];
    for (int row = 0; row < AccuracyRowCount; ++row)
        for (int n = 0; n < LevelDiffCount; ++n)
            Cell(row, n)->SetCaption(QString::fromStdString(AccuracyCellText(table, row, n)));
}

void TAccuracyForm::FormShow(bool) {
    UpdateAccuracyGrid();
}

void TAccuracyForm::GridRebuilt() {
    // A hidden window is refilled when it is shown.
    if (isVisible()) UpdateAccuracyGrid();
}

} // namespace vt
