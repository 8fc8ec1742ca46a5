#include "windows/ui/THealthForm.h"

#include "skin/Fonts.h"
#include "skin/QtText.h"
#include "skin/TCoHCheckBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <functional>

namespace vt {

namespace {

const QString WindowCaption = QStringLiteral("Health");
const QSize ClientSize(482, 464);
const QRect MaxHealthCapRect(10, 24, 257, 17);
const QRect GridRect(4, 42, 474, 418);
const QPoint FirstShowOffset(150, 77);
const QColor Aqua(0, 255, 255);
const QColor RowLine(192, 192, 192);

// Draws the level rows: the bold player level, white and aqua stripes, text
// right-aligned 5 pixels from the cell's end, a line under every row and none
// between the columns. The selection is never shown.
class HealthCellPainter : public QStyledItemDelegate {
  public:
    HealthCellPainter(std::function<int()> playerLevel, QObject* parent)
        : QStyledItemDelegate(parent), playerLevel_(std::move(playerLevel)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row() + 1;
        const HealthRowLook look = HealthRowLookOf(row, playerLevel_());
        const QRect cell = option.rect.adjusted(0, 0, 1, 0);
        painter->save();
        painter->setClipRect(cell);
        painter->fillRect(cell, look.Aqua ? Aqua : QColor(Qt::white));
        painter->setPen(RowLine);
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->setFont(ProgramFont(8, look.Bold));
        painter->setPen(Qt::black);
        painter->drawText(cell.adjusted(0, 1, -5, 1), Qt::AlignRight | Qt::AlignVCenter,
                          index.data().toString());
        painter->restore();
    }

  private:
    std::function<int()> playerLevel_;
};

// A grid that scrolls by whole rows. The table view's own scrolling by rows
// aligns the last row with the bottom at the end of the range (when it
// scrolls and whenever it lays itself out again), which cuts the top row in a
// view that does not hold a whole number of rows; here the top row is whole
// there too, with the space below the last row left empty.
class WholeRowGrid : public QTableWidget {
  public:
    using QTableWidget::QTableWidget;

  protected:
    void scrollContentsBy(int dx, int dy) override {
        QTableWidget::scrollContentsBy(dx, dy);
        TopRowWhole();
    }
    void updateGeometries() override {
        QTableWidget::updateGeometries();
        TopRowWhole();
    }

  private:
    void TopRowWhole() {
        QHeaderView* rows = verticalHeader();
        const int top = verticalScrollBar()->value();
        if (top >= rows->count() || rows->offset() == rows->sectionPosition(top)) return;
        rows->setOffsetToSectionPosition(top);
        viewport()->update();
    }
};

} // namespace

THealthForm::THealthForm(Workspace& ws, QWidget* mainForm)
    : TToolForm(mainForm, QStringLiteral("HealthForm"), FirstShowOffset), ws_(ws) {
    WindowTitle(WindowCaption);
    setFont(ProgramFont());
    setFixedSize(ClientSize);

    maxHealthCap_ = new TCoHCheckBox(QStringLiteral("Show maximum health increase caps"), this);
    maxHealthCap_->setObjectName(QStringLiteral("MaxHealthCap"));
    QPalette white = maxHealthCap_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    maxHealthCap_->setPalette(white);
    maxHealthCap_->setGeometry(MaxHealthCapRect);
    connect(maxHealthCap_, &QCheckBox::clicked, this, [this] { UpdateHealthWindow(); });

    grid_ = new WholeRowGrid(MaxPlayerLevel, HealthGridColumns, this);
    grid_->setObjectName(QStringLiteral("HealthGrid"));
    grid_->setGeometry(GridRect);
    grid_->setFont(ProgramFont());
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setShowGrid(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setFocusPolicy(Qt::StrongFocus);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Whole rows, so that no data row is ever half hidden under the headings.
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(HealthRowHeight);
    grid_->verticalHeader()->setMinimumSectionSize(HealthRowHeight);
    QHeaderView* headings = grid_->horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Fixed);
    headings->setDefaultSectionSize(HealthColumnWidth);
    headings->setMinimumSectionSize(HealthColumnWidth);
    headings->setFixedHeight(HealthRowHeight + 2);
    headings->setSectionsClickable(false);
    headings->setHighlightSections(false);
    QStringList captions;
    for (const std::string_view heading : HealthHeadings) captions << Q(heading);
    grid_->setHorizontalHeaderLabels(captions);
    grid_->setItemDelegate(
        new HealthCellPainter([this] { return ws_.Comparisons[ws_.CurrentComparison].PlayerLevel; }, grid_));
    for (int row = 1; row <= MaxPlayerLevel; ++row)
        for (int column = 0; column < HealthGridColumns; ++column)
            grid_->setItem(row - 1, column, new QTableWidgetItem());
    connect(grid_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { HealthGridDblClick(row + 1); });

    BuildForm();
    UpdateHealthWindow();
}

void THealthForm::GridRebuilt() {
    UpdateHealthWindow();
}

void THealthForm::UpdateHealthWindow() {
    const int c = ws_.CurrentComparison;
    const bool maxHealth = maxHealthCap_->isChecked();
    for (int row = 1; row <= MaxPlayerLevel; ++row)
        for (int column = 0; column < HealthGridColumns; ++column)
            grid_->item(row - 1, column)
                ->setText(QString::fromStdString(HealthCellText(ws_, c, maxHealth, column, row)));
    grid_->viewport()->update();
}

int THealthForm::CurrentRow() const {
    return grid_->currentRow() + 1;
}

void THealthForm::SelectLevelRow(int level) {
    const std::optional<int> row = LevelOfHealthRow(level);
    if (!row) return;
    grid_->setCurrentCell(*row - 1, 0);
    grid_->scrollToItem(grid_->item(*row - 1, 0), QAbstractItemView::EnsureVisible);
    grid_->viewport()->update();
}

void THealthForm::HealthGridDblClick(int row) {
    const std::optional<int> level = LevelOfHealthRow(row);
    if (!level) return;
    ws_.Comparisons[ws_.CurrentComparison].PlayerLevel = *level;
    emit PlayerLevelPicked();
    grid_->viewport()->update();
}

void THealthForm::FormShow(bool) {
    SelectLevelRow(ws_.Comparisons[ws_.CurrentComparison].PlayerLevel);
}

} // namespace vt
