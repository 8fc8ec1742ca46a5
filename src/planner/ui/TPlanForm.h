// The "Plan" window: the whole slotting and power choices of the shown
// archetype entry that raise a goal most within the slot budget. The search
// runs on worker threads from a copy of the workspace, with a progress bar and
// the best figure so far while it runs, and Cancel; the plan is listed as steps
// with the gain each adds at its point, and "Apply plan" makes them through
// the clicks they stand for.
#pragma once

#include "advisor/ui/GoalLists.h"
#include "planner/BuildPlanner.h"
#include "windows/ui/TToolForm.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QSizeGrip;
class QThread;
class QTimer;
class QTreeWidget;

namespace vt {

class TCoHText;

// What one plan starts from, made on the thread that owns the workspace.
struct PlanInput {
    std::unique_ptr<Workspace> Copy;
    DamageRatioSettings Ratios;
    PlanQuestion Question; // the window sets its goal, sets and whether powers are kept
};

class TPlanForm : public TToolForm {
    Q_OBJECT

  public:
    TPlanForm(const Workspace& ws, QWidget* mainForm);
    ~TPlanForm() override;

    // The main window's side: what a plan starts from, and how it is applied.
    void SetInput(std::function<PlanInput()> input) { input_ = std::move(input); }
    void SetApply(std::function<void(const Plan&)> apply) { apply_ = std::move(apply); }

    // The plan on screen is for another build once the grid is rebuilt.
    void GridRebuilt() override { Refresh(); }

    // Starts a search; Cancel stops it with its best so far.
    void StartPlan();
    void CancelPlan();
    void ApplyPlan();

    AdviceGoal Goal() const;
    const Plan& Shown() const { return plan_; }
    bool Planning() const { return worker_ != nullptr; }
    // Whether the plan on screen was made from the build as it is now.
    bool Current() const;

    QComboBox* TypeList() const { return lists_[0]; }
    QComboBox* RankList() const { return lists_[1]; }
    QComboBox* LevelList() const { return lists_[2]; }
    QComboBox* SetsList() const { return sets_; }
    QCheckBox* KeepPowers() const { return keepPowers_; }
    QPushButton* PlanButton() const { return planButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    QPushButton* ApplyButton() const { return applyButton_; }
    QProgressBar* Progress() const { return progress_; }
    TCoHText* Summary() const { return summary_; }
    QTreeWidget* Steps() const { return steps_; }

  signals:
    // A plan is on screen.
    void Planned();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // The window is sized from its lower edge and its corner.
    void ResizeBottom() override;
    void ResizeCursor() override;

  private:
    void ListChange();
    void Tick();
    void Finished();
    void Show();
    void Refresh();

    const Workspace& ws_;
    std::function<PlanInput()> input_;
    std::function<void(const Plan&)> apply_;
    GoalLists lists_{};
    QComboBox* sets_ = nullptr;
    QCheckBox* keepPowers_ = nullptr;
    QPushButton* planButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    TCoHText* best_ = nullptr;
    TCoHText* summary_ = nullptr;
    QTreeWidget* steps_ = nullptr;
    QTimer* ticker_ = nullptr;
    QSizeGrip* grip_ = nullptr;

    std::unique_ptr<QThread> worker_;
    std::unique_ptr<PlanControl> control_;
    Plan computed_; // the worker's plan, read once it has finished
    Plan plan_;
    PlanQuestion question_;  // the question of the plan on screen or running
    EntryBuildTable from_{}; // the build it was planned from
    double startedAt_ = 0;
};

} // namespace vt
