#include "editor/ui/WindowServices.h"

#include "common/ui/ProgramModule.h"
#include "editor/MainWindowTexts.h"
#include "skin/QtText.h"
#include "skin/TDialogForm.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace vt {

namespace {

// The program's one message dialog, made on first use.
TDialogForm& Dialog() {
    static TDialogForm* dialog = new TDialogForm();
    return *dialog;
}

Answer ShowMessage(const QString& text, MessageIcon icon, MessageButtons buttons) {
    static constexpr int types[] = {dtWarning, dtError, dtInformation, dtConfirmation};
    unsigned set = ButtonBit(mbOK);
    if (buttons == MessageButtons::YesNo) set = ButtonBit(mbYes) | ButtonBit(mbNo);
    if (buttons == MessageButtons::YesNoCancel)
        set = ButtonBit(mbYes) | ButtonBit(mbNo) | ButtonBit(mbCancel);
    const int pressed = Dialog().ShowMessageBox(text, types[static_cast<int>(icon)], set);
    if (pressed == mrOk || pressed == mrYes) return Answer::Yes;
    if (pressed == mrNo) return Answer::No;
    return Answer::Cancel;
}

bool ShowWhile(const QString& text, const std::function<bool()>& task) {
    TDialogForm& dialog = Dialog();
    dialog.PendingTask = task;
    dialog.ShowMessageBox(text, dtInformation, ButtonBit(mbCancel));
    // Cancel closes the box before the work is done; wait for its answer.
    if (dialog.PendingTask) {
        dialog.PendingTask = nullptr;
        return task();
    }
    return dialog.TaskResult;
}

QString FileDialog(const QString& folder, std::string_view filter, std::string_view extension, bool save) {
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder, Q(filter));
    dialog.setDefaultSuffix(Q(extension));
    if (save) {
        // Asks before overwriting; read-only files are not offered.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString file = dialog.selectedFiles().first();
        const QFileInfo info(file);
        // A read-only file or a missing folder is no place to save; ask again.
        if (save && ((info.exists() && !info.isWritable()) || !info.absoluteDir().exists())) continue;
        return file;
    }
    return {};
}

ChartWindow* MakeChartWindow(const Workspace& ws, const Engine& engine, ChartChoices choices,
                             QWidget* mainForm, QString& error) {
    const auto make = reinterpret_cast<MakeChartWindowEntry>(
        ProgramModuleEntry(ProgramModuleFile(ChartsModule), ChartsModuleEntry, error));
    return make ? make(ws, engine, choices, mainForm) : nullptr;
}

} // namespace

WindowServices DesktopServices() {
    WindowServices services;
    services.Message = ShowMessage;
    services.ShowWhile = ShowWhile;
    services.ApplyStyle = [](TCoHStyle style) { Dialog().SetStyle(style); };
    services.MakeChartWindow = MakeChartWindow;
    services.OpenComparisonFile = [](const QString& folder) {
        return FileDialog(folder, ComparisonFileFilter, ComparisonFileExtension, false);
    };
    services.SaveComparisonFile = [](const QString& folder) {
        return FileDialog(folder, ComparisonFileFilter, ComparisonFileExtension, true);
    };
    services.OpenPowerFile = [](const QString& folder) {
        return FileDialog(folder, PowerFileFilter, PowerFileExtension, false);
    };
    return services;
}

} // namespace vt
