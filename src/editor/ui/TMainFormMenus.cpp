#include "editor/ui/TMainForm.h"

#include "editor/EditMenu.h"
#include "editor/MainWindowTexts.h"
#include "editor/ui/MainFormText.h"
#include "editor/ui/TAboutForm.h"
#include "windows/ui/TResultForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTextBrowser>
#include <QUrl>

namespace vt {

void TMainForm::BuildMenus() {
    auto add = [this](QMenu* menu, const QString& name, const QString& caption, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    add(file, QStringLiteral("SaveItem"), QString(),
        [this] { SaveSet(ws_->Comparisons[ws_->CurrentComparison].FileName.empty()); });
    add(file, QStringLiteral("SaveAsItem"), QString(), [this] { SaveSet(true); });
    add(file, QStringLiteral("LoadItem"), QStringLiteral("&Load"), [this] { LoadSet(true); });
    file->addSeparator();
    for (int n = 1; n <= RecentFileCount; ++n)
        add(file, QStringLiteral("Last%1").arg(n), QString(), [this, n] {
            LoadItemClick(n);
        })->setVisible(false);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    add(edit, QStringLiteral("CopyPoolPowers"), Q(CopyPoolPowersCaption),
        [this] { bulk_.CopyPoolPowersClick(); });
    add(edit, QStringLiteral("CopyScrapperPowers"), Q(CopyScrapperPowersCaption),
        [this] { bulk_.CopyScrapperPowersClick(); });
    add(edit, QStringLiteral("CopyBrutePowers"), Q(CopyBrutePowersCaption),
        [this] { bulk_.CopyBrutePowersClick(); });
    add(edit, QStringLiteral("CopyStalkerPowers"), Q(CopyStalkerPowersCaption),
        [this] { bulk_.CopyStalkerPowersClick(); });
    add(edit, QStringLiteral("CopyRestPower"), Q(CopyRestPowerCaption),
        [this] { bulk_.CopyRestPowerClick(); });
    edit->addSeparator();
    add(edit, QStringLiteral("IncludeIO"), Q(IncludeIOCaption), [this] { bulk_.IncludeIOClick(true); });
    add(edit, QStringLiteral("ExcludeIO"), Q(ExcludeIOCaption), [this] { bulk_.IncludeIOClick(false); });

    QMenu* option = menuBar()->addMenu(QStringLiteral("&Option"));
    add(option, QStringLiteral("ShareSupport"), QStringLiteral("Share CoH && CoV support"), [this] {
        ShareSupportClick();
    })->setCheckable(true);
    option->addSeparator();
    add(option, QStringLiteral("CheckForUpdates"), QStringLiteral("Check for updates on startup"), [] {
    })->setCheckable(true);

    windowMenu_ = menuBar()->addMenu(QStringLiteral("&Window"));
    const char* entries[] = {"Accuracy", "Health",       "Power", "Enhancement", nullptr,
                             "Results",  "Damage Ratio", nullptr, "Charts",      "Export",
                             nullptr,    "What next?",   "Plan"};
    for (const char* entry : entries) {
        if (!entry) {
            windowMenu_->addSeparator();
            continue;
        }
        const QString name = QString::fromLatin1(entry);
        QAction* action = windowMenu_->addAction(name);
        action->setObjectName(QString(name).remove(QLatin1Char(' ')).remove(QLatin1Char('?')) +
                              QStringLiteral("Window"));
        action->setCheckable(true);
        ConnectToolWindowEntry(name, action);
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    add(help, QStringLiteral("HelpItem"), QStringLiteral("Help"), [this] { HelpClick(); });
    add(help, QStringLiteral("AboutItem"), QStringLiteral("About"), [this] {
        // Made when first asked for, in the look the main window has now.
        if (!aboutForm_) {
            aboutForm_ = new TAboutForm(library_, this);
            if (lastLook_ >= 0) aboutForm_->SetStyle(StyleOfLook(lastLook_));
        }
        aboutForm_->ShowModal();
    });
}

void TMainForm::MenuTidy() {
    const std::string& stored = ws_->Comparisons[ws_->CurrentComparison].Title;
    const QString title = QString::fromStdString(stored);
    Action(QStringLiteral("SaveItem"))->setText(Shown(SaveCaption(stored)));
    Action(QStringLiteral("SaveAsItem"))->setText(Shown(SaveAsCaption(stored)));
    if (ws_->CurrentComparison >= 1 && ws_->CurrentComparison <= 2)
        tabs_->setTabText(ws_->CurrentComparison - 1, Shown(stored));
    if (nameBox_->text() != title) nameBox_->setText(title);
    const EditMenuState offered = EditMenuEnabled(ws_->CurrentArchetype, editor_.Available());
    Action(QStringLiteral("CopyPoolPowers"))->setEnabled(offered.CopyPoolPowers);
    Action(QStringLiteral("CopyScrapperPowers"))->setEnabled(offered.CopyScrapperPowers);
    Action(QStringLiteral("CopyBrutePowers"))->setEnabled(offered.CopyBrutePowers);
    Action(QStringLiteral("CopyStalkerPowers"))->setEnabled(offered.CopyStalkerPowers);
    Action(QStringLiteral("CopyRestPower"))->setEnabled(offered.CopyRestPower);
    Action(QStringLiteral("IncludeIO"))->setEnabled(offered.IncludeIO);
    Action(QStringLiteral("ExcludeIO"))->setEnabled(offered.ExcludeIO);
    ToolWindowsMenuTidy();
}

void TMainForm::ComparisonNameChange(const QString& text) {
    ws_->Comparisons[ws_->CurrentComparison].Title = text.toStdString();
    MenuTidy();
    ToolWindowsRenamed();
}

void TMainForm::ShareSupportClick() {
    engine_->ShareSupport = Action(QStringLiteral("ShareSupport"))->isChecked();
    editor_.BuildPowers(ws_->CurrentArchetype);
    queue_.StackResults(MainEntriesRequest(1));
    queue_.StackResults(MainEntriesRequest(2));
}

void TMainForm::HelpClick() {
    const std::filesystem::path chm = programFolder_ / HelpFileName;
    if (std::filesystem::exists(chm)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(PathText(chm)));
        return;
    }
    auto* viewer = findChild<QTextBrowser*>(QStringLiteral("HelpViewer"));
    if (!viewer) {
        viewer = new QTextBrowser(this);
        viewer->setObjectName(QStringLiteral("HelpViewer"));
        viewer->setWindowFlags(Qt::Window);
        viewer->setWindowTitle(QStringLiteral("Help"));
        viewer->setOpenExternalLinks(true);
        viewer->resize(760, 600);
        viewer->setSource(QUrl::fromLocalFile(PathText(programFolder_ / "help" / "index.html")));
    }
    viewer->show();
    viewer->raise();
}

} // namespace vt
