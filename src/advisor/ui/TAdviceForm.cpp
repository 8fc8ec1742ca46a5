#include "advisor/ui/TAdviceForm.h"

#include "skin/QtText.h"

#include "advisor/AdviceTexts.h"
#include "editor/GridBoard.h"
#include "model/Tables.h"
#include "model/Workspace.h"
#include "skin/PictureCompose.h"
#include "skin/PictureLibrary.h"
#include "skin/TCoHLabels.h"

#include <QComboBox>
#include <QHeaderView>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QThread>
#include <QTreeWidget>

#include <algorithm>
#include <array>

namespace vt {

namespace {

const QPoint FirstShowOffset(560, 120);
const QSize FirstSize(640, 470);
constexpr int SmallestHeight = 260;
constexpr int Margin = 8;
constexpr int ListTop = 92;
constexpr int ShownChanges = 10;
const QSize IconSize(30, 30);
constexpr int RowHeight = 32;
enum Column {
    IconColumn,
    PowerColumn,
    ChangeColumn,
    GainColumn,
    PercentColumn,
    AverageColumn,
    ListColumnCount
};
// The columns that keep their width; the power and the change share the rest.
constexpr std::array<int, ListColumnCount> FixedWidths{38, 0, 0, 62, 56, 66};

// "Switch on — switches off Fire Shield", or "Fill slot 3: Recharge SO" with the
// set piece's name for a set.
QString ChangeText(const Workspace& ws, int c, const Advice& advice) {
    const BuildChange& change = advice.Change;
    QString text = Q(ChangeKindText(change.Kind));
    if (change.Slot != 0)
        text += QStringLiteral(" %1: ").arg(change.Slot) + Q(EnhancementCaption(ws, c, change.Enhancement));
    const std::string effects = SideEffectText(advice.SideEffects);
    if (!effects.empty()) text += QStringLiteral(" \u2014 ") + Q(effects);
    return text;
}

} // namespace

TAdviceForm::TAdviceForm(const Workspace& ws, const PictureLibrary& library, std::array<int, 3>& lists,
                         QWidget* mainForm)
    : TToolForm(mainForm, QStringLiteral("AdviceForm"), FirstShowOffset), ws_(ws), library_(library),
      choices_(lists) {
    WindowTitle(QStringLiteral("What next?"));

    lists_ = MakeGoalLists(this, QStringLiteral("Advice"), Margin);
    for (int i = 0; i < 3; ++i) {
        lists_[i]->setCurrentIndex(std::clamp(choices_[i], 0, lists_[i]->count() - 1));
        connect(lists_[i], &QComboBox::currentIndexChanged, this, [this] { ListChange(); });
    }

    // Two lines: the figure now, and what the slot budget left out.
    summary_ = new TCoHText(this);
    summary_->setObjectName(QStringLiteral("AdviceSummary"));
    summary_->SetAutoSize(false);
    summary_->SetWordWrap(true);

    nothing_ = new TCoHText(this);
    nothing_->setObjectName(QStringLiteral("AdviceNothing"));
    nothing_->SetAutoSize(false);
    nothing_->SetAlignment(Qt::AlignCenter);
    nothing_->hide();

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("AdviceList"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setIconSize(IconSize);
    list_->setColumnCount(ListColumnCount);
    list_->setHeaderLabels({QString(), QStringLiteral("Power"), QStringLiteral("Change"),
                            QStringLiteral("dps"), QStringLiteral("%"), QStringLiteral("Average")});
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionsMovable(false);
    list_->header()->setSectionResizeMode(QHeaderView::Fixed);
    list_->setToolTip(QStringLiteral("Double-click a change to make it"));
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { RowDoubleClick(list_->indexOfTopLevelItem(item)); });

    grip_ = new QSizeGrip(this);
    // No narrower than the row of lists.
    setMinimumSize(lists_[2]->geometry().right() + 1 + Margin, SmallestHeight);
    resize(FirstSize);
    ListChange();
}

TAdviceForm::~TAdviceForm() {
    // A ranking still running works on its own copy and writes its answer
    // here; wait for it before the window goes.
    if (worker_) worker_->wait();
}

AdviceGoal TAdviceForm::Goal() const {
    return GoalOf(lists_);
}

void TAdviceForm::ListChange() {
    for (int i = 0; i < 3; ++i) choices_[i] = lists_[i]->currentIndex();
    // A rank is only asked for at one level.
    lists_[1]->setEnabled(lists_[2]->currentIndex() > 0);
    Rerank();
}

void TAdviceForm::FormShow(bool first) {
    (void)first;
    if (stale_) Rerank();
}

void TAdviceForm::resizeEvent(QResizeEvent* event) {
    TToolForm::resizeEvent(event);
    LayOut();
}

void TAdviceForm::ResizeBottom() {
    StartBottomResize();
}

void TAdviceForm::ResizeCursor() {
    setCursor(Qt::SizeVerCursor);
}

void TAdviceForm::LayOut() {
    const int inner = width() - 2 * Margin;
    summary_->setGeometry(Margin, 54, inner, ListTop - 4 - 54);
    const QRect listArea(Margin, ListTop, inner, height() - ListTop - 14);
    list_->setGeometry(listArea);
    nothing_->setGeometry(listArea);
    grip_->move(width() - grip_->sizeHint().width(), height() - grip_->sizeHint().height());
    grip_->raise();

    int fixed = 0;
    for (int column = 0; column < ListColumnCount; ++column) {
        if (column == PowerColumn || column == ChangeColumn || list_->isColumnHidden(column)) continue;
        list_->setColumnWidth(column, FixedWidths[column]);
        fixed += FixedWidths[column];
    }
    // The power gets what its names need while the changes still fit, and at
    // least two fifths of the room when they do not; texts are cut short only
    // when the window is too narrow for them.
    const QFontMetrics metrics(list_->font());
    const int padding = 2 * list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    int powerNeeds = metrics.horizontalAdvance(list_->headerItem()->text(PowerColumn)) + padding;
    int changeNeeds = 0;
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list_->topLevelItem(row);
        powerNeeds = std::max(powerNeeds, metrics.horizontalAdvance(item->text(PowerColumn)) + padding);
        changeNeeds = std::max(changeNeeds, metrics.horizontalAdvance(item->text(ChangeColumn)) + padding);
    }
    const int room = std::max(0, list_->viewport()->width() - fixed);
    const int power = std::min(powerNeeds, std::max(room - changeNeeds, room * 2 / 5));
    list_->setColumnWidth(PowerColumn, power);
    list_->setColumnWidth(ChangeColumn, room - power);
}

void TAdviceForm::Rerank() {
    if (!isVisible() || !input_) {
        stale_ = true;
        return;
    }
    if (Computing()) {
        again_ = true;
        return;
    }
    Start();
}

void TAdviceForm::Start() {
    computing_ = true;
    stale_ = false;
    again_ = false;
    AdviceInput input = input_();
    input.Question.Goal = Goal();
    rankedComparison_ = input.Question.Comparison;
    rankedEntry_ = input.Question.Entry;
    rankedLook_ = input.Look;
    rankedGoal_ = input.Question.Goal;
    rankedBuild_ = input.Copy->Build[rankedComparison_][rankedEntry_];
    summary_->SetCaption(QStringLiteral("Working on ") + Q(ArchetypeLongNames[rankedEntry_]) +
                         QStringLiteral("..."));
    auto copy = std::make_shared<AdviceInput>(std::move(input));
    worker_.reset(QThread::create(
        [this, copy] { computed_ = RankChanges(std::move(copy->Copy), copy->Ratios, copy->Question); }));
    // Queued: finished comes from the worker, the answer is taken here.
    connect(worker_.get(), &QThread::finished, this, [this] { Finished(); });
    worker_->start();
}

void TAdviceForm::Finished() {
    // finished is sent just before the thread ends.
    worker_->wait();
    ranking_ = std::move(computed_);
    if (again_) {
        Start();
        return;
    }
    computing_ = false;
    Show(ranking_, rankedComparison_, rankedEntry_, rankedLook_);
    emit Ranked();
}

void TAdviceForm::Show(const AdviceRanking& ranking, int c, int entry, int look) {
    const AdviceGoal& goal = rankedGoal_;
    QString summary = Q(RankingSummary(ranking, entry, goal)) + QLatin1Char('.');
    if (const std::string note = BudgetNote(ranking); !note.empty())
        summary += QLatin1Char(' ') + Q(note) + '.';
    summary_->SetCaption(summary);
    summary_->setToolTip(summary);
    nothing_->SetCaption(Q(NothingRaisesText(goal)));
    nothing_->setVisible(ranking.Changes.empty());
    list_->setVisible(!ranking.Changes.empty());
    list_->setColumnHidden(AverageColumn, IsAverageGoal(goal));

    list_->clear();
    for (std::size_t i = 0; i < ranking.Changes.size() && i < static_cast<std::size_t>(ShownChanges); ++i) {
        const Advice& advice = ranking.Changes[i];
        const BuildChange& change = advice.Change;
        auto* item = new QTreeWidgetItem(list_);
        QImage picture;
        if (change.Slot != 0) {
            SlotPicture slot;
            slot.Shown = true;
            slot.Empty = false;
            slot.On = true;
            slot.Slot = change.Enhancement;
            slot.Level = SlotEnhancementLevel(ws_, c, change.Enhancement);
            slot.Unique = SlotIsUnique(ws_, c, change.Enhancement);
            const SlotPictureNames names = SlotNamesOf(ws_, c, slot, look);
            picture = ComposeSlot(library_,
                                  SlotLook{Q(names.Base), Q(names.Icon), names.Level, names.Unique, true});
        } else {
            const int key = ws_.Build[c][entry][change.Column][change.Position].PowerKey;
            const QImage power =
                ComposePower(library_, PowerBackgroundName(look), key, change.Kind == ChangeKind::PowerOn);
            // The power's icon end of its picture.
            picture = power.copy(QRect(QPoint(0, 0), IconSize * power.devicePixelRatio()));
        }
        item->setIcon(IconColumn, QIcon(QPixmap::fromImage(picture)));
        item->setSizeHint(IconColumn, QSize(IconSize.width(), RowHeight));
        item->setText(PowerColumn, Q(PowerCaption(advice.PowerIndex)));
        item->setText(ChangeColumn, ChangeText(ws_, c, advice));
        for (const int column : {PowerColumn, ChangeColumn}) item->setToolTip(column, item->text(column));
        item->setText(GainColumn, Q(FigureText(advice.Gain, true)));
        item->setText(PercentColumn, Q(FigureText(advice.Percent, true)));
        item->setText(AverageColumn, Q(FigureText(advice.AverageAfter - advice.AverageBefore, true)));
        for (const int column : {GainColumn, PercentColumn, AverageColumn})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    LayOut();
}

void TAdviceForm::RowDoubleClick(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= ranking_.Changes.size() || !apply_ || Computing()) return;
    // The change stands for a click on the build it was ranked for; one edited
    // since (the ranking of the edit has not started yet) is ranked again.
    if (rankedComparison_ != ws_.CurrentComparison || rankedEntry_ != ws_.CurrentArchetype) return;
    if (ws_.Build[rankedComparison_][rankedEntry_] != rankedBuild_) {
        Rerank();
        return;
    }
    const BuildChange change = ranking_.Changes[static_cast<std::size_t>(row)].Change;
    apply_(change);
    Rerank();
}

} // namespace vt
