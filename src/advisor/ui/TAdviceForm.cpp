#include "advisor/ui/TAdviceForm.h"

#include "skin/QtText.h"

#include "editor/BuildPictures.h"
#include "editor/GridBoard.h"
#include "model/Tables.h"
#include "model/Workspace.h"
#include "skin/PictureCompose.h"
#include "skin/PictureLibrary.h"
#include "skin/TCoHLabels.h"

#include <QComboBox>
#include <QHeaderView>
#include <QThread>
#include <QTreeWidget>

#include <array>
#include <cstdio>

namespace vt {

namespace {

const QPoint FirstShowOffset(560, 120);
constexpr int ClientWidth = 470;
constexpr int ShownChanges = 10;
const QSize IconSize(30, 30);
constexpr int RowHeight = 32;
// Short forms of the grades, as the tray's grade icons show them.
constexpr std::array<std::string_view, 6> GradeCodes{"", "TO", "DO", "SO", "HO", "IO"};

QString Signed(double x, const char* format) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, x);
    return QString::fromLatin1(buffer);
}

// "Switch on", or "Slot 3: Recharge" with the set piece's name for a set.
QString ChangeText(const Workspace& ws, int c, const Advice& advice) {
    const BuildChange& change = advice.Change;
    if (change.Slot == 0) return Q(ChangeKindText(change.Kind));
    QString text = Q(ChangeKindText(change.Kind)) + QStringLiteral(" %1: ").arg(change.Slot);
    const std::string piece = SlotTooltip(ws, c, change.Enhancement);
    if (!piece.empty()) return text + Q(piece);
    const EnhSlotRecord& e = change.Enhancement;
    const QString level = e.Level == 0 ? QString() : Signed(e.Level, " %+d");
    return text + Q(EnhClassNames[e.Class]) + QLatin1Char(' ') + Q(GradeCodes[e.Grade]) + level;
}

} // namespace

TAdviceForm::TAdviceForm(const Workspace& ws, const PictureLibrary& library, std::array<int, 3>& lists,
                         QWidget* mainForm)
    : TToolForm(mainForm, QStringLiteral("AdviceForm"), FirstShowOffset), ws_(ws), library_(library),
      choices_(lists) {
    WindowTitle(QStringLiteral("What next?"));

    const struct {
        const char* caption;
        const char* name;
        int width;
    } places[] = {
        {"Damage :", "AdviceDamageType", 110}, {"Rank :", "AdviceRank", 100}, {"Level :", "AdviceLevel", 70}};
    int left = 8;
    for (int i = 0; i < 3; ++i) {
        auto* caption = new TCoHText(QString::fromLatin1(places[i].caption), this);
        caption->move(left, 31);
        auto* list = new QComboBox(this);
        list->setObjectName(QString::fromLatin1(places[i].name));
        list->setGeometry(left + caption->width() + 4, 28, places[i].width, 20);
        caption->SetFocusControl(list);
        lists_[i] = list;
        left = list->geometry().right() + 10;
    }
    for (std::string_view name : DamageTypeNames) lists_[0]->addItem(Q(name));
    lists_[1]->addItem(QStringLiteral("All ranks"));
    for (std::string_view name : RankNames) lists_[1]->addItem(Q(name));
    lists_[2]->addItem(QStringLiteral("All levels"));
    for (int level = 0; level < LevelDiffCount; ++level) lists_[2]->addItem(QStringLiteral("+%1").arg(level));
    for (int i = 0; i < 3; ++i) {
        lists_[i]->setCurrentIndex(std::clamp(choices_[i], 0, lists_[i]->count() - 1));
        connect(lists_[i], &QComboBox::currentIndexChanged, this, [this] { ListChange(); });
    }

    summary_ = new TCoHText(this);
    summary_->setObjectName(QStringLiteral("AdviceSummary"));
    summary_->SetAutoSize(false);
    summary_->setGeometry(8, 54, ClientWidth - 16, 18);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("AdviceList"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setIconSize(IconSize);
    list_->setColumnCount(5);
    list_->setHeaderLabels({QString(), QStringLiteral("Power"), QStringLiteral("Change"),
                            QStringLiteral("dps"), QStringLiteral("%")});
    const int widths[] = {38, 150, 158, 54, 48};
    list_->header()->setStretchLastSection(false);
    for (int column = 0; column < 5; ++column) list_->setColumnWidth(column, widths[column]);
    list_->header()->setSectionsMovable(false);
    // Ten rows and the headings, without scrolling.
    const int headingHeight = list_->header()->sizeHint().height();
    list_->setGeometry(8, 76, ClientWidth - 16,
                       headingHeight + ShownChanges * RowHeight + 2 * list_->frameWidth());
    resize(ClientWidth, list_->geometry().bottom() + 12);
    list_->setToolTip(QStringLiteral("Double-click a change to make it"));
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { RowDoubleClick(list_->indexOfTopLevelItem(item)); });
    ListChange();
}

TAdviceForm::~TAdviceForm() {
    // A ranking still running works on its own copy and writes its answer
    // here; wait for it before the window goes.
    if (worker_) worker_->wait();
}

AdviceGoal TAdviceForm::Goal() const {
    AdviceGoal goal;
    const int type = lists_[0]->currentIndex();
    goal.Type = type <= 0 ? AverageType : type - 1;
    goal.Level = lists_[2]->currentIndex() - 1;
    goal.Rank = goal.Level == AllLevels ? AllRanks : lists_[1]->currentIndex() - 1;
    return goal;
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
    if (!GoalFits(input.Question.Entry, input.Question.Goal)) input.Question.Goal = AdviceGoal{Goal().Type};
    rankedComparison_ = input.Question.Comparison;
    rankedEntry_ = input.Question.Entry;
    rankedLook_ = input.Look;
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

void TAdviceForm::Show(const std::vector<Advice>& ranking, int c, int entry, int look) {
    const QString name = Q(ArchetypeLongNames[entry]);
    if (ranking.empty()) {
        summary_->SetCaption(name + QStringLiteral(": no change the rules accept"));
    } else {
        summary_->SetCaption(name + QStringLiteral(": ") + Signed(ranking.front().Before, "%.2f") +
                             QStringLiteral(" dps now; the best single changes:"));
    }
    list_->clear();
    for (std::size_t i = 0; i < ranking.size() && i < static_cast<std::size_t>(ShownChanges); ++i) {
        const Advice& advice = ranking[i];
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
        item->setIcon(0, QIcon(QPixmap::fromImage(picture)));
        item->setSizeHint(0, QSize(IconSize.width(), RowHeight));
        item->setText(1, Q(PowerNames()[advice.PowerIndex]));
        item->setText(2, ChangeText(ws_, c, advice));
        for (int column = 1; column <= 2; ++column) item->setToolTip(column, item->text(column));
        item->setText(3, Signed(advice.Gain, "%+.2f"));
        item->setText(4, Signed(advice.Percent, "%+.1f"));
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TAdviceForm::RowDoubleClick(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= ranking_.size() || !apply_ || Computing()) return;
    // The change stands for a click on the entry it was ranked for.
    if (rankedComparison_ != ws_.CurrentComparison || rankedEntry_ != ws_.CurrentArchetype) return;
    const BuildChange change = ranking_[static_cast<std::size_t>(row)].Change;
    apply_(change);
    Rerank();
}

} // namespace vt
