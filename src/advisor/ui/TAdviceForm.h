// The "What next?" window: the ten single changes that raise the shown
// archetype entry's sustainable damage most, for a damage type and, if the
// player wants, one enemy rank at one level; beside a goal other than the
// average, what each change does to the average. The ranking is computed on a
// worker thread from a copy of the workspace, so typing and clicking never
// wait for it; a double click applies a change through the same path as the
// click it stands for, and every recalculation ranks again while the window
// is visible. The window can be resized; the columns follow it.
#pragma once

#include "advisor/BuildAdvisor.h"
#include "advisor/ui/GoalLists.h"
#include "windows/ui/TToolForm.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QSizeGrip;
class QThread;
class QTreeWidget;

namespace vt {

class PictureLibrary;
class TCoHText;

// What one ranking starts from, made on the thread that owns the workspace.
struct AdviceInput {
    std::unique_ptr<Workspace> Copy;
    DamageRatioSettings Ratios;
    AdviceQuestion Question; // its Goal is the window's
    int Look = 0;            // the grid's look, for the pictures
};

class TAdviceForm : public TToolForm {
    Q_OBJECT

  public:
    // lists are the preferences' choices of the three lists (damage type, rank,
    // level: list indices); they outlive the window.
    TAdviceForm(const Workspace& ws, const PictureLibrary& library, std::array<int, 3>& lists,
                QWidget* mainForm);
    ~TAdviceForm() override;

    // The main window's side: what a ranking starts from, and how a change is
    // applied.
    void SetInput(std::function<AdviceInput()> input) { input_ = std::move(input); }
    void SetApply(std::function<void(const BuildChange&)> apply) { apply_ = std::move(apply); }

    // Ranks again, now when visible, else on the next show.
    void Rerank();
    void GridRebuilt() override { Rerank(); }

    // The goal the lists stand for.
    AdviceGoal Goal() const;
    const AdviceRanking& Ranking() const { return ranking_; }
    // A ranking was started and is not on screen yet.
    bool Computing() const { return computing_; }
    QTreeWidget* List() const { return list_; }
    QComboBox* TypeList() const { return lists_[0]; }
    QComboBox* RankList() const { return lists_[1]; }
    QComboBox* LevelList() const { return lists_[2]; }
    TCoHText* Summary() const { return summary_; }
    // Shown in place of the list when no change raises the goal.
    TCoHText* NothingText() const { return nothing_; }

  signals:
    // A ranking is on screen.
    void Ranked();

  protected:
    void FormShow(bool first) override;
    void resizeEvent(QResizeEvent* event) override;
    void ResizeBottom() override;
    void ResizeCursor() override;

  private:
    void ListChange();
    void Start();
    void Finished();
    void Show(const AdviceRanking& ranking, int c, int entry, int look);
    void RowDoubleClick(int row);
    // Places the summary and the list for the window's size and shares the
    // list's width out between its columns.
    void LayOut();

    const Workspace& ws_;
    const PictureLibrary& library_;
    std::array<int, 3>& choices_;
    std::function<AdviceInput()> input_;
    std::function<void(const BuildChange&)> apply_;
    GoalLists lists_{};
    TCoHText* summary_ = nullptr;
    TCoHText* nothing_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QSizeGrip* grip_ = nullptr;
    std::unique_ptr<QThread> worker_;
    AdviceRanking computed_; // the worker's ranking, read once it has finished
    AdviceRanking ranking_;
    int rankedComparison_ = 0, rankedEntry_ = 0, rankedLook_ = 0;
    AdviceGoal rankedGoal_;
    EntryBuildTable rankedBuild_{}; // the build the ranking was made for
    bool computing_ = false;
    bool again_ = false; // asked to rank while a ranking was running
    bool stale_ = true;
};

} // namespace vt
