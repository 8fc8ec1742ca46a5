// The main window's side of its tool windows: making each one for its Window
// menu entry, the connections every tool window gets, the hovered power and
// slot fed to the details windows, the right-click pin and the shortcuts.
#include "editor/ui/TMainForm.h"

#include "advisor/ui/TAdviceForm.h"
#include "common/UpdateSource.h"
#include "editor/ui/PowerGrid.h"
#include "planner/ui/TPlanForm.h"
#include "windows/ui/ChartWindow.h"
#include "windows/ui/TAccuracyForm.h"
#include "windows/ui/TEnhanceForm.h"
#include "windows/ui/TExportForm.h"
#include "windows/ui/THealthForm.h"
#include "windows/ui/TPowerForm.h"
#include "windows/ui/TRatioForm.h"
#include "windows/ui/TResultForm.h"
#include "windows/ui/TToolForm.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace vt {

namespace {

// What the worker of "What next?" or "Plan" starts from: a copy of the
// workspace made here, the ratios, and the entry on screen with the tray's choice.
template <class Input>
Input ShownEntryInput(const Workspace& ws, const DamageRatioSettings& ratios, const TraySelection& tray,
                      bool shareSupport) {
    Input input;
    input.Copy = std::make_unique<Workspace>(ws);
    input.Ratios = ratios;
    input.Question.Comparison = ws.CurrentComparison;
    input.Question.Entry = ws.CurrentArchetype;
    input.Question.Tray = tray;
    input.Question.ShareSupport = shareSupport;
    return input;
}

} // namespace

TToolForm* TMainForm::MakeToolWindow(const QString& name) {
    if (name == QStringLiteral("Results")) {
        resultForm_ = new TResultForm(*engine_, prefs_.ResultSelection, this);
        resultForm_->SetBuildTree([this](bool forced) { BuildTree(forced); });
        return resultForm_;
    }
    if (name == QStringLiteral("Power")) {
        powerForm_ = new TPowerForm(*ws_, library_, this);
        return powerForm_;
    }
    if (name == QStringLiteral("Enhancement")) {
        enhanceForm_ = new TEnhanceForm(*ws_, library_, this);
        return enhanceForm_;
    }
    if (name == QStringLiteral("Accuracy")) {
        accuracyForm_ = new TAccuracyForm(*ws_, this);
        return accuracyForm_;
    }
    if (name == QStringLiteral("Health")) {
        healthForm_ = new THealthForm(*ws_, this);
        connect(healthForm_, &THealthForm::PlayerLevelPicked, this, [this] { UpdateSettings(); });
        return healthForm_;
    }
    if (name == QStringLiteral("Damage Ratio")) {
        ratioForm_ = new TRatioForm(prefs_.Ratios, this);
        connect(ratioForm_, &TRatioForm::RatiosChanged, this, [this] {
            queue_.StackResults(MainEntriesRequest(1));
            queue_.StackResults(MainEntriesRequest(2));
        });
        return ratioForm_;
    }
    if (name == QStringLiteral("What next?")) {
        adviceForm_ = new TAdviceForm(*ws_, library_, prefs_.AdviceLists, this);
        adviceForm_->SetInput([this] {
            auto input =
                ShownEntryInput<AdviceInput>(*ws_, prefs_.Ratios, tray_.Selection(), engine_->ShareSupport);
            input.Look = grid_->Look().Look;
            return input;
        });
        adviceForm_->SetApply([this](const BuildChange& change) { ApplyChange(editor_, tray_, change); });
        return adviceForm_;
    }
    if (name == QStringLiteral("Plan")) {
        planForm_ = new TPlanForm(*ws_, this);
        planForm_->SetInput([this] {
            return ShownEntryInput<PlanInput>(*ws_, prefs_.Ratios, tray_.Selection(), engine_->ShareSupport);
        });
        planForm_->SetApply([this](const Plan& plan) { ApplyPlan(editor_, tray_, plan); });
        return planForm_;
    }
    if (name == QStringLiteral("Export")) {
        exportForm_ = new TExportForm(*engine_,
                                      {prefs_.ExportSelection, prefs_.ExportOptions, prefs_.ForumTarget,
                                       ForumSiteAddress(ReadUpdateSource(programFolder_).BaseUrl)},
                                      this);
        return exportForm_;
    }
    if (name == QStringLiteral("Charts")) {
        QString error;
        chartForm_ = services_.MakeChartWindow(
            *ws_, *engine_, ChartChoices{prefs_.ChartSelection, prefs_.ChartDamageTypes, prefs_.ChartLists},
            this, error);
        if (!chartForm_) {
            services_.Message(QStringLiteral("The Charts window cannot be opened:\n") + error,
                              MessageIcon::Error, MessageButtons::Ok);
            return nullptr;
        }
        chartForm_->Services().Error = [this](const QString& text) {
            services_.Message(text, MessageIcon::Error, MessageButtons::Ok);
        };
        return chartForm_;
    }
    return nullptr; // a menu entry without a window, or one that cannot be made
}

void TMainForm::ConnectToolWindowEntry(const QString& name, QAction* entry) {
    const std::size_t at = toolWindowEntries_.size();
    toolWindowEntries_.push_back({name, entry});
    connect(entry, &QAction::toggled, this, [this, at](bool on) {
        // Unticked, a window never made stays unmade.
        TToolForm* window = on ? ToolWindow(toolWindowEntries_[at].Name) : toolWindowEntries_[at].Window;
        if (window)
            window->setVisible(on);
        else if (on)
            toolWindowEntries_[at].Entry->setChecked(false); // it could not be made
    });
}

TToolForm* TMainForm::ToolWindow(const QString& name) {
    for (ToolWindowEntry& entry : toolWindowEntries_) {
        if (entry.Name != name) continue;
        if (entry.Made) return entry.Window;
        entry.Window = MakeToolWindow(name);
        // A window that could not be made is tried again on the next call.
        entry.Made = entry.Window != nullptr;
        if (entry.Window) {
            AttachToolWindow(entry.Window, entry.Entry);
            CatchUpToolWindow(entry.Window);
        }
        return entry.Window;
    }
    return nullptr;
}

void TMainForm::AttachToolWindow(TToolForm* window, QAction* entry) {
    toolWindows_.push_back(window);
    connect(window, &TToolForm::Closed, entry, [entry] { entry->setChecked(false); });
    connect(window, &TToolForm::MouseLeftPowers, this, [this] { MouseNoPower(); });
    connect(window, &TToolForm::Shortcut, this,
            [this](ShortcutKey key, bool ctrl) { ShortcutKeyDown(key, ctrl); });
    connect(window, &TToolForm::StatusHint, this, [this](const QString& hint) { ShowHint(hint); });
}

void TMainForm::CatchUpToolWindow(TToolForm* window) {
    // What a window made at start-up would have been told so far.
    if (lastLook_ >= 0) window->SetStyle(StyleOfLook(lastLook_));
    window->ComparisonTitles(QString::fromStdString(ws_->Comparisons[1].Title),
                             QString::fromStdString(ws_->Comparisons[2].Title));
    if (window == powerForm_) powerForm_->SetHoverPower(hover_.HoverPower);
    if (window == enhanceForm_) ShowHoveredEnhancement(false);
    if (buildTreeCount_ == 0) return;
    if (window == resultForm_) resultForm_->Rebuild(true);
    if (window == adviceForm_) adviceForm_->Rerank();
}

void TMainForm::ToolWindowsMenuTidy() {
    const QString first = QString::fromStdString(ws_->Comparisons[1].Title);
    const QString second = QString::fromStdString(ws_->Comparisons[2].Title);
    for (TToolForm* window : toolWindows_) window->ComparisonTitles(first, second);
}

void TMainForm::ToolWindowsRenamed() {
    for (TToolForm* window : toolWindows_) window->ComparisonRenamed();
}

void TMainForm::RefreshAfterBuild() {
    // A new grid is on screen: the power window lets go of its pin.
    if (powerForm_) powerForm_->ReleasePin();
    for (TToolForm* window : toolWindows_) window->GridRebuilt();
}

void TMainForm::RefreshPowerWindow() {
    if (powerForm_) powerForm_->ShowPower(true);
}

void TMainForm::RefreshEnhancementWindow() {
    // After an edit the hovered slot may hold something else.
    if (hover_.IsSlot) {
        const BuildSlotRecord& position =
            ws_->Build[ws_->CurrentComparison][ws_->CurrentArchetype][hover_.Column][hover_.Row];
        hover_.HoverSlot = position.Slots[hover_.Slot];
        hover_.HoverSlots = position.Slots;
    }
    ShowHoveredEnhancement(true);
}

void TMainForm::ShowHoveredEnhancement(bool force) {
    if (!enhanceForm_) return;
    // Over no slot, the tray's choice, with its level icon as a relative level.
    const EnhancementShown shown = hover_.IsSlot ? EnhancementShown{hover_.HoverSlot, true}
                                                 : EnhancementShown{PlacedBy(tray_.Selection()), false};
    enhanceForm_->Refresh(shown, hover_.HoverSlots, force);
}

void TMainForm::ShowHover() {
    if (powerForm_) powerForm_->SetHoverPower(hover_.HoverPower);
    ShowHoveredEnhancement(false);
}

void TMainForm::MouseNoPower() {
    hover_.HoverPower = 0;
    hover_.IsSlot = false;
    ShowHover();
}

void TMainForm::PowerRightClick(int power) {
    if (powerForm_) powerForm_->PowerRightClick(power);
}

void TMainForm::ShortcutKeyDown(ShortcutKey key, bool ctrl) {
    if (powerForm_) powerForm_->ShortcutKeyDown(key, ctrl);
}

void TMainForm::PreviewShortcut(QObject* watched, const QKeyEvent* event) {
    // The program's windows see a key before the control that has the focus
    // (a list box would take Ctrl+I as a search). Every shortcut does the same
    // when it comes again on its way up to the window, so that is harmless.
    if (watched != QApplication::focusWidget()) return;
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    const bool ours =
        window == this || std::find(toolWindows_.begin(), toolWindows_.end(), window) != toolWindows_.end();
    if (ours) ShortcutKeyDown(ShortcutKeyOf(event->key()), event->modifiers().testFlag(Qt::ControlModifier));
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    ShortcutKeyDown(ShortcutKeyOf(event->key()), event->modifiers().testFlag(Qt::ControlModifier));
    QMainWindow::keyPressEvent(event);
}

} // namespace vt
