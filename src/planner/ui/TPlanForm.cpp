#include "planner/ui/TPlanForm.h"

#include "skin/QtText.h"

#include "advisor/AdviceTexts.h"
#include "editor/GridBoard.h"
#include "model/Tables.h"
#include "model/Workspace.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHCheckBox.h"
#include "skin/TCoHLabels.h"

#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QProgressBar>
#include <QSizeGrip>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace vt {

namespace {

const QPoint FirstShowOffset(600, 160);
constexpr int ClientWidth = 560;
constexpr int ClientHeight = 460;
constexpr int TickMs = 50;

double Now() {
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000;
}

// "Fill slot 3: Recharge SO", with the set piece's name for a set.
QString StepText(const Workspace& ws, int c, const PlanStep& step) {
    const BuildChange& change = step.Change;
    QString text = Q(StepKindText(change));
    if (change.Slot == 0) return text;
    text += QStringLiteral(" %1").arg(change.Slot);
    const EnhSlotRecord& e = change.Enhancement;
    if (e.Class == ecNone) return text;
    return text + QStringLiteral(": ") + Q(EnhancementCaption(ws, c, e));
}

} // namespace

TPlanForm::TPlanForm(const Workspace& ws, QWidget* mainForm)
    : TToolForm(mainForm, QStringLiteral("PlanForm"), FirstShowOffset), ws_(ws) {
    WindowTitle(QStringLiteral("Plan"));

    lists_ = MakeGoalLists(this, QStringLiteral("Plan"), 8);
    for (QComboBox* list : lists_)
        connect(list, &QComboBox::currentIndexChanged, this, [this] { ListChange(); });

    auto* setsCaption = new TCoHText(QStringLiteral("Sets :"), this);
    setsCaption->move(8, 57);
    sets_ = new QComboBox(this);
    sets_->setObjectName(QStringLiteral("PlanSets"));
    sets_->addItems({QStringLiteral("None"), QStringLiteral("The tray's"), QStringLiteral("Any")});
    sets_->setCurrentIndex(1);
    sets_->setGeometry(8 + setsCaption->width() + 4, 54, 100, 20);
    setsCaption->SetFocusControl(sets_);
    sets_->setToolTip(QStringLiteral("Invention set pieces the plan may slot besides the tray's grade"));
    keepPowers_ = new TCoHCheckBox(QStringLiteral("Keep powers"), this);
    keepPowers_->setObjectName(QStringLiteral("PlanKeepPowers"));
    keepPowers_->move(sets_->geometry().right() + 12, 56);
    keepPowers_->setToolTip(QStringLiteral("Switch no power on or off"));

    planButton_ = new TCoHButton(QStringLiteral("Plan"), this);
    planButton_->setObjectName(QStringLiteral("PlanStart"));
    cancelButton_ = new TCoHButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("PlanCancel"));
    cancelButton_->setEnabled(false);
    connect(planButton_, &QPushButton::clicked, this, [this] { StartPlan(); });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { CancelPlan(); });

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PlanProgress"));
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    best_ = new TCoHText(this);
    best_->setObjectName(QStringLiteral("PlanBest"));
    best_->SetAutoSize(false);

    summary_ = new TCoHText(this);
    summary_->setObjectName(QStringLiteral("PlanSummary"));
    summary_->SetAutoSize(false);

    steps_ = new QTreeWidget(this);
    steps_->setObjectName(QStringLiteral("PlanSteps"));
    steps_->setRootIsDecorated(false);
    steps_->setUniformRowHeights(true);
    steps_->setColumnCount(5);
    steps_->setHeaderLabels({QStringLiteral("#"), QStringLiteral("Power"), QStringLiteral("Step"),
                             QStringLiteral("dps"), QStringLiteral("Then")});
    steps_->header()->setSectionsMovable(false);
    // The step column takes what the others leave.
    steps_->header()->setStretchLastSection(false);
    const int widths[] = {30, 160, 0, 60, 70};
    for (int column = 0; column < 5; ++column) {
        steps_->header()->setSectionResizeMode(column,
                                               column == 2 ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (widths[column] > 0) steps_->setColumnWidth(column, widths[column]);
    }

    applyButton_ = new TCoHButton(QStringLiteral("Apply plan"), this);
    applyButton_->setObjectName(QStringLiteral("PlanApply"));
    applyButton_->setEnabled(false);
    connect(applyButton_, &QPushButton::clicked, this, [this] { ApplyPlan(); });

    ticker_ = new QTimer(this);
    ticker_->setInterval(TickMs);
    connect(ticker_, &QTimer::timeout, this, [this] { Tick(); });

    grip_ = new QSizeGrip(this);
    setMinimumSize(420, 300);
    resize(ClientWidth, ClientHeight);
    ListChange();
}

TPlanForm::~TPlanForm() {
    // A search still running works on its own copy and writes its answer here.
    if (worker_) {
        control_->Cancel = true;
        worker_->wait();
    }
}

void TPlanForm::resizeEvent(QResizeEvent* event) {
    TToolForm::resizeEvent(event);
    const int w = width();
    const int buttonWidth = 75;
    planButton_->setGeometry(w - 2 * buttonWidth - 14, 53, buttonWidth, 23);
    cancelButton_->setGeometry(w - buttonWidth - 8, 53, buttonWidth, 23);
    progress_->setGeometry(8, 82, w / 2 - 12, 16);
    best_->setGeometry(w / 2 + 4, 82, w / 2 - 12, 16);
    summary_->setGeometry(8, 104, w - 16, 18);
    const int bottom = height() - 8;
    grip_->move(w - grip_->sizeHint().width(), height() - grip_->sizeHint().height());
    grip_->raise();
    applyButton_->setGeometry(w - 100 - grip_->sizeHint().width() - 4, bottom - 23, 100, 23);
    steps_->setGeometry(8, 126, w - 16, bottom - 23 - 6 - 126);
}

void TPlanForm::ResizeBottom() {
    StartBottomResize();
}

void TPlanForm::ResizeCursor() {
    setCursor(Qt::SizeVerCursor);
}

AdviceGoal TPlanForm::Goal() const {
    return GoalOf(lists_);
}

void TPlanForm::ListChange() {
    // A rank is only asked for at one level.
    lists_[1]->setEnabled(lists_[2]->currentIndex() > 0);
}

bool TPlanForm::Current() const {
    const int c = question_.Comparison;
    return c >= 1 && c < LoadBuffer && c == ws_.CurrentComparison &&
           question_.Entry == ws_.CurrentArchetype && ws_.Build[c][question_.Entry] == from_;
}

void TPlanForm::StartPlan() {
    if (worker_ || !input_) return;
    PlanInput input = input_();
    input.Question.Goal = Goal();
    input.Question.Sets = static_cast<PlanSets>(sets_->currentIndex());
    input.Question.KeepPowers = keepPowers_->isChecked();
    question_ = input.Question;
    from_ = input.Copy->Build[question_.Comparison][question_.Entry];
    control_ = std::make_unique<PlanControl>();
    plan_ = Plan{};
    steps_->clear();
    applyButton_->setEnabled(false);
    planButton_->setEnabled(false);
    cancelButton_->setEnabled(true);
    progress_->setValue(0);
    best_->SetCaption(QString());
    summary_->SetCaption(QStringLiteral("Planning ") + Q(ArchetypeLongNames[question_.Entry]) +
                         QStringLiteral("..."));
    startedAt_ = Now();
    auto shared = std::make_shared<PlanInput>(std::move(input));
    PlanControl* control = control_.get();
    worker_.reset(QThread::create([this, shared, control] {
        computed_ = MakePlan(*shared->Copy, shared->Ratios, shared->Question, *control);
    }));
    // Queued: finished comes from the worker, the answer is taken here.
    connect(worker_.get(), &QThread::finished, this, [this] { Finished(); });
    worker_->start();
    ticker_->start();
}

void TPlanForm::CancelPlan() {
    if (control_) control_->Cancel = true;
}

void TPlanForm::Tick() {
    if (!control_) return;
    // Whichever ends first: the searches done or the time limit.
    const double byTime = (Now() - startedAt_) / std::max(0.001, question_.Seconds);
    const double byWork =
        static_cast<double>(control_->RestartsDone.load()) / std::max(1, question_.Restarts);
    progress_->setValue(static_cast<int>(1000 * std::clamp(std::max(byTime, byWork), 0.0, 1.0)));
    best_->SetCaption(QStringLiteral("Best so far: ") + Q(FigureText(control_->Best.load())) +
                      QStringLiteral(" dps, ") + QString::number(control_->Evaluations.load()) +
                      QStringLiteral(" builds"));
}

void TPlanForm::Finished() {
    // finished is sent just before the thread ends.
    worker_->wait();
    worker_.reset();
    ticker_->stop();
    plan_ = std::move(computed_);
    Tick();
    control_.reset();
    progress_->setValue(progress_->maximum());
    planButton_->setEnabled(true);
    cancelButton_->setEnabled(false);
    Show();
    emit Planned();
}

void TPlanForm::Show() {
    const int c = question_.Comparison;
    const QString goal = Q(GoalText(question_.Goal));
    QString text = Q(ArchetypeLongNames[question_.Entry]) + QStringLiteral(": ") + goal + QLatin1Char(' ') +
                   Q(FigureText(plan_.Before)) + QStringLiteral(" \u2192 ") + Q(FigureText(plan_.After)) +
                   QStringLiteral(" dps (") + Q(FigureText(plan_.After - plan_.Before, true)) +
                   QStringLiteral(")");
    if (!IsAverageGoal(question_.Goal))
        text += QStringLiteral(", average ") + Q(FigureText(plan_.AverageBefore)) +
                QStringLiteral(" \u2192 ") + Q(FigureText(plan_.AverageAfter));
    if (plan_.Steps.empty())
        text = Q(ArchetypeLongNames[question_.Entry]) + QStringLiteral(": no plan raises ") + goal;
    if (!plan_.Complete) text += QStringLiteral(" (cut short)");
    summary_->SetCaption(text);
    summary_->setToolTip(text);
    steps_->clear();
    int place = 0;
    for (const PlanStep& step : plan_.Steps) {
        auto* item = new QTreeWidgetItem(steps_);
        item->setText(0, QString::number(++place));
        item->setText(1, Q(PowerCaption(step.PowerIndex)));
        const std::string effects = SideEffectText(step.SideEffects);
        item->setText(2, StepText(ws_, c, step) +
                             (effects.empty() ? QString() : QStringLiteral(" \u2014 ") + Q(effects)));
        item->setText(3, Q(FigureText(step.After - step.Before, true)));
        item->setText(4, Q(FigureText(step.After)));
        for (int column = 1; column <= 2; ++column) item->setToolTip(column, item->text(column));
        for (int column : {0, 3, 4}) item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    applyButton_->setEnabled(!plan_.Steps.empty() && Current());
}

void TPlanForm::Refresh() {
    if (Planning() || plan_.Steps.empty() || Current()) return;
    applyButton_->setEnabled(false);
    summary_->SetCaption(QStringLiteral("The build is not the one planned: plan again"));
}

void TPlanForm::ApplyPlan() {
    if (Planning() || plan_.Steps.empty() || !apply_) return;
    // A step stands for a click on the build it was planned from.
    if (!Current()) {
        Refresh();
        return;
    }
    const Plan plan = plan_;
    apply_(plan);
    applyButton_->setEnabled(false);
    summary_->SetCaption(QStringLiteral("Plan applied: ") + QString::number(plan.Steps.size()) +
                         QStringLiteral(" steps, ") + Q(FigureText(plan.After)) + QStringLiteral(" dps"));
}

} // namespace vt
