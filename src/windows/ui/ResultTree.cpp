#include "windows/ui/ResultTree.h"

#include "skin/Fonts.h"
#include "skin/QtText.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

namespace vt {

namespace {

constexpr int SlotRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;
constexpr int ScrollBarExtent = 16; // the cap above the bar is as wide
constexpr int GlyphSize = 11;
constexpr int LevelIndent = 10;

const QColor ComparisonRowColour(0, 0, 128);
const QColor EvenRowColour(0, 255, 255);
const QColor OddRowColour(255, 255, 255);

// The small plus of a collapsed row with children: black on a white box, or
// white on the navy of a comparison row.
void DrawPlus(QPainter& painter, QPoint at, bool inverted) {
    const QRect box(at, QSize(GlyphSize, GlyphSize));
    const QColor ink = inverted ? Qt::white : Qt::black;
    painter.fillRect(box, inverted ? ComparisonRowColour : Qt::white);
    painter.setPen(inverted ? QColor(Qt::white) : QColor(128, 128, 128));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    const int mid = GlyphSize / 2;
    painter.fillRect(QRect(at.x() + 3, at.y() + mid, GlyphSize - 6, 1), ink);
    painter.fillRect(QRect(at.x() + mid, at.y() + 3, 1, GlyphSize - 6), ink);
}

} // namespace

ResultTree::ResultTree(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setExpandsOnDoubleClick(true);
    setFont(ProgramFont());
    SetLook(clCoH);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    setPalette(colours);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { ScrollRangeChanged(); });
}

void ResultTree::SetLook(TCoHStyle style) {
    // The bar sits under the heading cap, exactly as wide, in the window's
    // colours; the track is the look's deepest tone.
    const StylePalette tones = PaletteOf(style);
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: %1; width: %6px; margin: 0; }"
                       "QScrollBar::handle:vertical { min-height: 24px; margin: 1px; border: 1px solid %4;"
                       " border-radius: 3px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                       " stop:0 %3, stop:1 %2); }"
                       "QScrollBar::handle:vertical:hover { border-color: %5; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(tones.Deep.name(), tones.Base.name(), tones.Light.name(), tones.Edge.name(),
                 tones.Glow.name())
            .arg(ScrollBarExtent));
}

QTreeWidgetItem* ResultTree::MakeItem(const ResultRow& row) const {
    auto* item = new QTreeWidgetItem;
    item->setData(0, Qt::DisplayRole, Q(row.Text));
    item->setData(0, SlotRole, row.Slot);
    item->setData(0, DepthRole, row.Depth);
    item->setSizeHint(0, QSize(0, ResultRowHeight));
    return item;
}

void ResultTree::Forget(QTreeWidgetItem* item) {
    items_.erase(item->data(0, SlotRole).toInt());
    for (int i = 0; i < item->childCount(); ++i) Forget(item->child(i));
}

void ResultTree::Apply(const ResultTreeContent::Update& update) {
    setUpdatesEnabled(false);
    const auto parentOf = [this](int slot) -> QTreeWidgetItem* {
        const auto found = items_.find(slot);
        return found == items_.end() ? invisibleRootItem() : found->second;
    };
    if (update.Full) {
        clear();
        items_.clear();
        for (const ResultRow& row : update.Rows) {
            QTreeWidgetItem* item = MakeItem(row);
            parentOf(row.Parent)->addChild(item);
            items_[row.Slot] = item;
            if (row.Kind == RowKind::Title) item->setExpanded(true);
        }
    } else {
        for (const int slot : update.Changes.Deleted) {
            QTreeWidgetItem* item = ItemOfSlot(slot);
            if (!item) continue;
            Forget(item);
            delete item;
        }
        for (const RowChanges::Insertion& insertion : update.Changes.Inserted) {
            QTreeWidgetItem* parent = parentOf(insertion.Row.Parent);
            QTreeWidgetItem* before = ItemOfSlot(insertion.After);
            const int at = before ? parent->indexOfChild(before) + 1 : 0;
            QTreeWidgetItem* item = MakeItem(insertion.Row);
            parent->insertChild(at, item);
            items_[insertion.Row.Slot] = item;
        }
        for (const RowChanges::Retext& retext : update.Changes.Retexted) {
            if (QTreeWidgetItem* item = ItemOfSlot(retext.Slot)) {
                item->setData(0, Qt::DisplayRole, Q(retext.Text));
            }
        }
    }
    setUpdatesEnabled(true);
}

QTreeWidgetItem* ResultTree::ItemOfSlot(int slot) const {
    const auto found = items_.find(slot);
    return found == items_.end() ? nullptr : found->second;
}

void ResultTree::SetFirstColumnLeft(int left) {
    if (left == firstColumnLeft_) return;
    firstColumnLeft_ = left;
    viewport()->update();
}

bool ResultTree::ScrollBarShown() const {
    return scrollBarShown_;
}

void ResultTree::ScrollRangeChanged() {
    const bool shown = verticalScrollBar()->maximum() != 0;
    if (shown == scrollBarShown_) return;
    scrollBarShown_ = shown;
    emit ScrollBarShownChanged(shown);
}

void ResultTree::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QTreeWidgetItem* item = itemFromIndex(index);
    if (!item) return;
    const QRect row(0, option.rect.top(), viewport()->width(), option.rect.height());
    const int depth = item->data(0, DepthRole).toInt();
    // Rows scroll whole, so the bar's value is the display index of the top row.
    const int displayIndex = verticalScrollBar()->value() + option.rect.top() / ResultRowHeight;

    painter->save();
    painter->setFont(font());
    const bool comparisonRow = depth == 1;
    painter->fillRect(row, comparisonRow           ? ComparisonRowColour
                           : displayIndex % 2 == 0 ? EvenRowColour
                                                   : OddRowColour);
    painter->setPen(comparisonRow ? Qt::white : Qt::black);

    if (item->childCount() > 0 && !item->isExpanded()) {
        const QPoint at(row.left() + depth * LevelIndent - 9, row.top() + (row.height() - GlyphSize) / 2);
        DrawPlus(*painter, at, comparisonRow);
        painter->setPen(comparisonRow ? Qt::white : Qt::black);
    }

    const QByteArray text = item->data(0, Qt::DisplayRole).toString().toUtf8();
    const ResultRowCells cells =
        SplitRowText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    const int labelLeft = row.left() + depth * LevelIndent + 3;
    painter->drawText(QRect(labelLeft, row.top(), row.right() - labelLeft, row.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Q(cells.Label));
    int columnLeft = firstColumnLeft_;
    for (const std::string_view value : cells.Values) {
        if (!value.empty()) {
            painter->drawText(QRect(columnLeft, row.top(), ResultColumnWidth, row.height()),
                              Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, Q(value));
        }
        columnLeft += ResultColumnWidth;
    }
    painter->restore();
}

} // namespace vt
