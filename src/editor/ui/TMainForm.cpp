#include "editor/ui/TMainForm.h"

#include "advisor/ui/TAdviceForm.h"

#include "common/UpdateSource.h"
#include "editor/GridBoard.h"
#include "editor/GridNames.h"
#include "editor/MainWindowTexts.h"
#include "editor/StatusHint.h"
#include "editor/ui/MainFormText.h"
#include "editor/ui/PictureCell.h"
#include "editor/ui/PowerGrid.h"
#include "editor/ui/SettingsPanel.h"
#include "editor/ui/TAboutForm.h"
#include "editor/ui/TrayWidget.h"
#include "engine/ATResults.h"
#include "persistence/Startup.h"
#include "skin/Fonts.h"
#include "skin/PictureLibrary.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHCheckBox.h"
#include "updater/UpdateCheck.h"
#include "updater/ui/UpdateCheckRun.h"
#include "windows/ui/ChartWindow.h"
#include "windows/ui/TExportForm.h"
#include "windows/ui/TResultForm.h"
#include "windows/ui/TToolForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

namespace vt {

namespace {

constexpr int ResultInterval = 250;

} // namespace

TMainForm::TMainForm(std::filesystem::path programFolder, WindowServices services, PictureLibrary& library,
                     QWidget* parent)
    : QMainWindow(parent), programFolder_(std::move(programFolder)), services_(std::move(services)),
      library_(library), engine_(MakeEngine(*ws_, prefs_.Ratios)), tray_(*ws_, *this),
      editor_(*ws_, queue_, *this, tray_), bulk_(*ws_, queue_, *this, editor_, tray_) {
    preferencesFile_ = programFolder_ / PreferencesFileName;
    setObjectName(QStringLiteral("MainForm"));
    setFont(ProgramFont()); // laid out for it, whatever the application's font
    setWindowTitle(Q(MainCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    BuildWindow();
    BuildMenus();
    qApp->installEventFilter(this);

    resultTimer_ = new QTimer(this);
    resultTimer_->setObjectName(QStringLiteral("ResultTimer"));
    resultTimer_->setInterval(ResultInterval);
    connect(resultTimer_, &QTimer::timeout, this, [this] { ResultTimerTimer(); });
    resultTimer_->start();
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    resultTimer_->stop();
    // The tool windows read the model and the engine: they go before them.
    delete aboutForm_;
    qDeleteAll(toolWindows_);
}

QAction* TMainForm::Action(const QString& name) const {
    return findChild<QAction*>(name);
}

bool TMainForm::SupportChosen() const {
    return supportChoice_->isChecked();
}

int TMainForm::ChosenEntry() const {
    return vt::ChosenEntry(SupportChosen(), powerset_->currentIndex(), supportPowerset_->currentIndex());
}

void TMainForm::PowersetChange() {
    editor_.BuildPowers(ChosenEntry());
}

// ---- start-up and shut-down -------------------------------------------------

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_ || showPending_) return;
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    // The rest of the first show waits for the window to be on screen: it
    // appears as soon as it can, and its first paint still shows both
    // comparisons opened and computed (the paint follows that first expose).
    showPending_ = true;
}

void TMainForm::FormShow() {
    ws_->CurrentComparison = LoadBuffer;
    {
        const QSignalBlocker a(powerset_), b(supportPowerset_);
        powerset_->setCurrentIndex(0);
        supportPowerset_->setCurrentIndex(0);
    }
    LoadPreferences(preferencesFile_, prefs_);
    Action(QStringLiteral("ShareSupport"))->setChecked(prefs_.SharedSupport);
    Action(QStringLiteral("CheckForUpdates"))->setChecked(prefs_.UpdateCheck);
    engine_->ShareSupport = prefs_.SharedSupport;
    {
        // An index outside a list keeps its first entry.
        const QSignalBlocker a(powerset_), b(supportPowerset_);
        if (prefs_.MainSelect >= 0 && prefs_.MainSelect < powerset_->count())
            powerset_->setCurrentIndex(prefs_.MainSelect);
        if (prefs_.SupportSelect >= 0 && prefs_.SupportSelect < supportPowerset_->count())
            supportPowerset_->setCurrentIndex(prefs_.SupportSelect);
    }
    RecentMenu();
    LoadStartupComparisons(*ws_, prefs_, programFolder_);
    ws_->CurrentComparison = 1;
    for (int i = 1; i <= 2; ++i) tabs_->setTabText(i - 1, Shown(ws_->Comparisons[i].Title));
    tray_.SetupTray();
    shown_ = true;
    {
        const QSignalBlocker block(supportChoice_);
        (prefs_.ViewMain ? mainChoice_ : supportChoice_)->setChecked(true);
        powerset_->setVisible(prefs_.ViewMain);
        supportPowerset_->setVisible(!prefs_.ViewMain);
    }
    PowersetChange();
    ATAllResults(*engine_, 1);
    ATAllResults(*engine_, 2);
    BuildTree(true);
    if (OnStartupDone) OnStartupDone();
    updateCheckPending_ = Action(QStringLiteral("CheckForUpdates"))->isChecked();
    // Activated before the window was first on screen: the activation's
    // work is due now.
    if (isActiveWindow()) FormActivate();
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TMainForm::FormActivate() {
    if (!shown_ || !http_ || !TakePendingUpdateCheck(updateCheckPending_)) return;
    // Queued so that the activation is over before the check's dialog opens.
    QTimer::singleShot(0, this, [this] {
        if (RunUpdateCheck(
                *http_, ReadUpdateSource(programFolder_), programFolder_, services_.ShowWhile,
                [this](const QString& question) {
                    return services_.Message(question, MessageIcon::Confirmation, MessageButtons::YesNo) ==
                           Answer::Yes;
                },
                [this](const QString& text) {
                    services_.Message(text, MessageIcon::Information, MessageButtons::Ok);
                })) {
            askOnClose_ = false;
            close();
        }
    });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (askOnClose_ && services_.Message(Q(CloseQuestionText), MessageIcon::Confirmation,
                                         MessageButtons::YesNo) != Answer::Yes) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TMainForm::FormClose() {
    resultTimer_->stop();
    prefs_.ComparisonFiles[1] = ws_->Comparisons[1].FileName;
    prefs_.ComparisonFiles[2] = ws_->Comparisons[2].FileName;
    prefs_.SharedSupport = Action(QStringLiteral("ShareSupport"))->isChecked();
    prefs_.UpdateCheck = Action(QStringLiteral("CheckForUpdates"))->isChecked();
    prefs_.MainSelect = powerset_->currentIndex();
    prefs_.SupportSelect = supportPowerset_->currentIndex();
    prefs_.ViewMain = !SupportChosen();
    // Errors while writing are not reported: the program is ending.
    SavePreferences(preferencesFile_, prefs_, programFolder_);
}

// ---- results ----------------------------------------------------------------

void TMainForm::ResultTimerTimer() {
    if (queue_.Requests().empty()) return;
    resultTimer_->stop();
    queue_.Tick([this](int c, int entry) { ATResults(*engine_, c, entry); }, [this] { BuildTree(false); });
    resultTimer_->start();
}

void TMainForm::BuildTree(bool forced) {
    ++buildTreeCount_;
    if (resultForm_) resultForm_->Rebuild(forced);
    if (chartForm_) chartForm_->RefreshChart();
    if (exportForm_ && exportForm_->isVisible()) exportForm_->BuildForumView();
    if (adviceForm_) adviceForm_->Rerank();
}

// ---- the grid -------------------------------------------------------------------

void TMainForm::ApplyGridLook(int at) {
    const GridLook look =
        GridLookOf(at, SupportChosen(), Action(QStringLiteral("ShareSupport"))->isChecked());
    grid_->SetLook(look);
    settings_->SetLogo(look);
    if (look.Look == lastLook_) return;
    lastLook_ = look.Look;
    const TCoHStyle style = StyleOfLook(look.Look);
    for (QPushButton* button : findChildren<QPushButton*>())
        if (auto* skinned = dynamic_cast<TCoHButton*>(button)) skinned->SetStyle(style);
    for (TToolForm* window : toolWindows_) window->SetStyle(style);
    if (aboutForm_) aboutForm_->SetStyle(style);
    if (services_.ApplyStyle) services_.ApplyStyle(style);
}

TCoHStyle TMainForm::StyleOfLook(int look) {
    return look == glMixed ? clCoX : look == glCoV ? clCoV : clCoH;
}

void TMainForm::DrawPower(int g, int n, const PowerPicture& picture) {
    const int c = ws_->CurrentComparison;
    const int index = ws_->Build[c][ws_->CurrentArchetype][g][n].PowerIndex;
    grid_->DrawPower(ws_->CurrentArchetype, g, n, picture, QString::fromStdString(PowerCaption(index)));
}

void TMainForm::DrawSlot(int g, int n, int k, const SlotPicture& picture) {
    const SlotPictureNames names = SlotNamesOf(*ws_, ws_->CurrentComparison, picture, grid_->Look().Look);
    const bool tooltip = picture.Slot.Grade == egHO || picture.Slot.Grade == egIO;
    grid_->DrawSlot(ws_->CurrentArchetype, g, n, k, picture.Shown, names,
                    tooltip && !picture.Empty ? QString::fromStdString(picture.Tooltip) : QString());
}

void TMainForm::DrawIOSet(int g, int n, const MarkerPicture& marker) {
    grid_->DrawMarker(ws_->CurrentArchetype, g, n, marker);
}

void TMainForm::DrawTitles(int at) {
    grid_->ShowBoard(BoardPictures(*ws_, ws_->CurrentComparison, at, SupportChosen(), editor_.Available()));
}

void TMainForm::ShowSlotCounts(const std::string& used, const std::string& available) {
    statusPanels_[2]->setText(QString::fromStdString(used));
    statusPanels_[3]->setText(QString::fromStdString(available));
}

void TMainForm::ClearHoveredSlot() {
    hover_.IsSlot = false;
}

void TMainForm::GridPress(const GridName& at, const QPoint& point, Qt::MouseButton button) {
    if (at.Part == GridPart::Power && button == Qt::LeftButton)
        pressInSlotStrip_ = SlotStripSlot(point.x(), point.y()) != 0;
}

void TMainForm::GridRelease(const GridName& at, Qt::MouseButton button) {
    switch (at.Part) {
    case GridPart::Power:
        if (button == Qt::LeftButton) editor_.PowerClick(at.Column, at.Row, pressInSlotStrip_);
        if (button == Qt::RightButton)
            PowerRightClick(
                ws_->Build[ws_->CurrentComparison][ws_->CurrentArchetype][at.Column][at.Row].PowerIndex);
        break;
    case GridPart::Slot:
        if (button == Qt::LeftButton)
            editor_.SlotClick(at.Column, at.Row, at.Slot);
        else
            editor_.SlotRightClick(at.Column, at.Row, at.Slot,
                                   button == Qt::MiddleButton ? MouseButton::Middle : MouseButton::Right);
        break;
    case GridPart::Marker:
        if (button == Qt::LeftButton) editor_.IOSetClick(at.Column, at.Row);
        break;
    }
}

void TMainForm::MousePower(const GridName* at) {
    const BuildSlotRecord* position = nullptr;
    if (at) position = &ws_->Build[ws_->CurrentComparison][ws_->CurrentArchetype][at->Column][at->Row];
    hover_.HoverPower = position ? position->PowerIndex : 0;
    hover_.IsSlot = at && at->Part == GridPart::Slot;
    if (hover_.IsSlot) {
        hover_.HoverSlot = position->Slots[at->Slot];
        hover_.HoverSlots = position->Slots;
        hover_.Column = at->Column;
        hover_.Row = at->Row;
        hover_.Slot = at->Slot;
    }
    ShowHover();
}

// ---- hints ------------------------------------------------------------------------

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (showPending_ && event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        showPending_ = false;
        FormShow();
    }
    if (event->type() == QEvent::Enter) StatusHint(watched);
    if (event->type() == QEvent::KeyPress) PreviewShortcut(watched, static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::StatusHint(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return;
    QString hint;
    for (QObject* o = widget; o; o = o->parent()) {
        const QVariant value = o->property("hint");
        if (value.isValid()) {
            hint = value.toString();
            break;
        }
        if (o == this) break;
    }
    ShowHint(hint);
    // Anything but the grid's pictures is no power under the pointer.
    if (!dynamic_cast<PictureCell*>(widget) || !grid_->isAncestorOf(widget)) MousePower(nullptr);
}

void TMainForm::ShowHint(const QString& hint) {
    if (const auto text = StatusHintText(hint.toStdString()))
        statusPanels_[1]->setText(QString::fromStdString(*text));
}

// ---- messages and the tray -----------------------------------------------------------

void TMainForm::ShowInformation(const std::string& text) {
    services_.Message(QString::fromStdString(text), MessageIcon::Information, MessageButtons::Ok);
}

Answer TMainForm::AskYesNoCancel(const std::string& text) {
    return services_.Message(QString::fromStdString(text), MessageIcon::Confirmation,
                             MessageButtons::YesNoCancel);
}

void TMainForm::DrawTrayIcon(TrayRow row, int n, const TrayIconPicture& picture) {
    trayWidget_->DrawIcon(row, n, picture);
}

void TMainForm::ShowSetPanel(bool setPanel) {
    trayWidget_->ShowSetPanel(setPanel);
}

void TMainForm::SelectLevelItem(int item) {
    trayWidget_->SelectLevelItem(item);
}

void TMainForm::FillOptionList(const std::vector<std::string>& rows) {
    trayWidget_->FillOptionList(rows);
}

void TMainForm::SelectOptionRow(int row) {
    trayWidget_->SelectOptionRow(row);
}

void TMainForm::DrawSetPanel(const SetPanel& panel) {
    trayWidget_->DrawSetPanel(panel);
}

void TMainForm::FocusOptionList() {
    trayWidget_->FocusOptionList();
}

} // namespace vt
