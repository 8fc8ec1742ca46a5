// The main window: comparison tabs, the name box, the archetype bar, the power
// grid, the tray, the settings column, the menus and the status bar. It turns
// events into calls on the build editor, the tray, the bulk operations, the
// scenario rules and the comparison files, and draws what they answer.
#pragma once

#include "editor/BuildEditor.h"
#include "editor/BulkOperations.h"
#include "editor/EditorView.h"
#include "editor/SelectionTray.h"
#include "editor/ui/WindowServices.h"
#include "engine/Engine.h"
#include "engine/RecalcQueue.h"
#include "model/Workspace.h"
#include "persistence/Preferences.h"
#include "skin/TCoHStyle.h"
#include "windows/ShortcutKeys.h"

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTabBar;
class QTimer;

namespace vt {

class ChartWindow;
class PictureLibrary;
class PowerGrid;
class SettingsPanel;
class TAboutForm;
class TAccuracyForm;
class TCoHRadioButton;
class TEnhanceForm;
class TExportForm;
class TAdviceForm;
class TPlanForm;
class THealthForm;
class TPowerForm;
class TRatioForm;
class TResultForm;
class TToolForm;
class TrayWidget;
class HttpClient;
struct GridName;

// What the pointer is over, for the power and enhancement detail windows.
struct HoverState {
    int HoverPower = 0; // power index; 0 = none
    bool IsSlot = false;
    EnhSlotRecord HoverSlot;
    OneBased<EnhSlotRecord, EnhSlotCount> HoverSlots{};
    // Where the hovered slot is, so that an edit of it is shown at once.
    int Column = 0, Row = 0, Slot = 0;
};

class TMainForm : public QMainWindow, public EditorView {
  public:
    // programFolder holds the data files and System.cohini (or its fallback).
    TMainForm(std::filesystem::path programFolder, WindowServices services, PictureLibrary& library,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    Workspace& Model() { return *ws_; }
    Engine& Results() { return *engine_; }
    RecalcQueue& Queue() { return queue_; }
    SelectionTray& Tray() { return tray_; }
    Preferences& Prefs() { return prefs_; }
    const HoverState& Hover() const { return hover_; }

    // Where System.cohini is read and written; the program folder unless set.
    void SetPreferencesFile(std::filesystem::path file) { preferencesFile_ = std::move(file); }
    // The HTTP client of the start-up update check.
    void SetHttpClient(HttpClient* http) { http_ = http; }
    // Runs once the first show has opened and computed both comparisons.
    std::function<void()> OnStartupDone;

    // One tick of the result timer: what the 250 ms timer does.
    void ResultTimerTimer();
    // The result windows' refresh after a batch of computations.
    void BuildTree(bool forced);
    int BuildTreeCount() const { return buildTreeCount_; }

    void SaveSet(bool dialog);
    bool LoadSet(bool interactive, const std::string& path = {});
    void LoadItemClick(int n);

    PowerGrid* Grid() const { return grid_; }
    TrayWidget* TrayView() const { return trayWidget_; }
    SettingsPanel* Settings() const { return settings_; }
    // Each tool window is made on its first use: the first show from the
    // Window menu or the first call that needs it here.
    TResultForm* ResultForm() { return Made(QStringLiteral("Results"), resultForm_); }
    ChartWindow* ChartForm() { return Made(QStringLiteral("Charts"), chartForm_); }
    TPowerForm* PowerForm() { return Made(QStringLiteral("Power"), powerForm_); }
    TEnhanceForm* EnhanceForm() { return Made(QStringLiteral("Enhancement"), enhanceForm_); }
    TAccuracyForm* AccuracyForm() { return Made(QStringLiteral("Accuracy"), accuracyForm_); }
    THealthForm* HealthForm() { return Made(QStringLiteral("Health"), healthForm_); }
    TRatioForm* RatioForm() { return Made(QStringLiteral("Damage Ratio"), ratioForm_); }
    TExportForm* ExportForm() { return Made(QStringLiteral("Export"), exportForm_); }
    TAdviceForm* AdviceForm() { return Made(QStringLiteral("What next?"), adviceForm_); }
    TPlanForm* PlanForm() { return Made(QStringLiteral("Plan"), planForm_); }
    QTabBar* Tabs() const { return tabs_; }
    QTimer* ResultTimer() const { return resultTimer_; }
    QLabel* StatusPanel(int n) const { return statusPanels_[n]; }
    QAction* Action(const QString& name) const;

    // EditorView
    void ApplyGridLook(int at) override;
    void DrawPower(int column, int position, const PowerPicture& picture) override;
    void DrawSlot(int column, int position, int slot, const SlotPicture& picture) override;
    void DrawIOSet(int column, int position, const MarkerPicture& marker) override;
    void DrawTitles(int at) override;
    void UpdateSettings() override;
    void MenuTidy() override;
    void ShowSlotCounts(const std::string& used, const std::string& available) override;
    void RefreshAfterBuild() override;
    void ClearHoveredSlot() override;
    void RefreshPowerWindow() override;
    void RefreshEnhancementWindow() override;
    void ShowInformation(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    void DrawTrayIcon(TrayRow row, int n, const TrayIconPicture& picture) override;
    void ShowSetPanel(bool setPanel) override;
    void SelectLevelItem(int item) override;
    void FillOptionList(const std::vector<std::string>& rows) override;
    void SelectOptionRow(int row) override;
    void DrawSetPanel(const SetPanel& panel) override;
    void FocusOptionList() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildWindow();
    void BuildMenus();
    void FormShow();
    void FormActivate();
    void FormClose();
    int ChosenEntry() const;
    bool SupportChosen() const;
    void PowersetChange();
    void SettingsChange();
    void ResetClick(bool preferences);
    void LoadPowersClick();
    void ComparisonNameChange(const QString& text);
    void ShareSupportClick();
    void RecentMenu();
    void GridPress(const GridName& at, const QPoint& point, Qt::MouseButton button);
    void GridRelease(const GridName& at, Qt::MouseButton button);
    void MousePower(const GridName* at);
    // The tool windows (MainFormToolWindows.cpp): each is made for its Window
    // menu entry on its first use, connected to it and to the main window and
    // brought up to what the main window has shown so far, in one place.
    TToolForm* MakeToolWindow(const QString& name);
    void ConnectToolWindowEntry(const QString& name, QAction* entry);
    TToolForm* ToolWindow(const QString& name);
    void AttachToolWindow(TToolForm* window, QAction* entry);
    void CatchUpToolWindow(TToolForm* window);
    static TCoHStyle StyleOfLook(int look);
    template <class Form> Form* Made(const QString& name, Form*& form) {
        if (!form) ToolWindow(name);
        return form;
    }
    void MouseNoPower();
    void ShowHover();
    void ShowHoveredEnhancement(bool force);
    void ToolWindowsMenuTidy();
    void ToolWindowsRenamed();
    void PowerRightClick(int power);
    void ShortcutKeyDown(ShortcutKey key, bool ctrl);
    void PreviewShortcut(QObject* watched, const QKeyEvent* event);
    void HelpClick();
    void ShowOutcome(int kind, const std::string& message);
    void StatusHint(QObject* watched);
    void ShowHint(const QString& hint);

    std::filesystem::path programFolder_;
    std::filesystem::path preferencesFile_;
    WindowServices services_;
    PictureLibrary& library_;
    HttpClient* http_ = nullptr;

    std::unique_ptr<Workspace> ws_ = MakeWorkspace();
    Preferences prefs_;
    std::unique_ptr<Engine> engine_;
    RecalcQueue queue_;
    SelectionTray tray_;
    BuildEditor editor_;
    BulkOperations bulk_;
    HoverState hover_;

    bool settingsUpdating_ = false;
    bool askOnClose_ = true;
    bool updateCheckPending_ = false;
    bool shown_ = false;
    bool showPending_ = false; // shown, and the first show's work waits for the first expose
    bool pressInSlotStrip_ = false;
    int lastLook_ = -1;
    int buildTreeCount_ = 0;

    QTabBar* tabs_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QComboBox* powerset_ = nullptr;
    QComboBox* supportPowerset_ = nullptr;
    TCoHRadioButton* mainChoice_ = nullptr;
    TCoHRadioButton* supportChoice_ = nullptr;
    PowerGrid* grid_ = nullptr;
    TrayWidget* trayWidget_ = nullptr;
    SettingsPanel* settings_ = nullptr;
    OneBased<QLabel*, 3> statusPanels_{};
    QTimer* resultTimer_ = nullptr;
    TResultForm* resultForm_ = nullptr;
    ChartWindow* chartForm_ = nullptr;
    TPowerForm* powerForm_ = nullptr;
    TEnhanceForm* enhanceForm_ = nullptr;
    TAccuracyForm* accuracyForm_ = nullptr;
    THealthForm* healthForm_ = nullptr;
    TRatioForm* ratioForm_ = nullptr;
    TExportForm* exportForm_ = nullptr;
    TAdviceForm* adviceForm_ = nullptr;
    TPlanForm* planForm_ = nullptr;
    TAboutForm* aboutForm_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    std::vector<TToolForm*> toolWindows_;
    // The Window menu's entries, each with its window once it is made.
    struct ToolWindowEntry {
        QString Name;
        QAction* Entry = nullptr;
        bool Made = false;
        TToolForm* Window = nullptr; // none for an entry without a window
    };
    std::vector<ToolWindowEntry> toolWindowEntries_;
};

} // namespace vt
