#include "editor/ui/WindowServices.h"

#include "editor/MainWindowTexts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace vt {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Answer ShowMessage(const QString& text, MessageIcon icon, MessageButtons buttons) {
    static constexpr QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Critical,
                                                  QMessageBox::Information, QMessageBox::Question};
    QMessageBox box(icons[static_cast<int>(icon)], Text(ApplicationTitle), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    const int pressed = box.exec();
    if (pressed == QMessageBox::Ok || pressed == QMessageBox::Yes) return Answer::Yes;
    if (pressed == QMessageBox::No) return Answer::No;
    return Answer::Cancel;
}

QString FileDialog(const QString& folder, std::string_view filter, std::string_view extension, bool save) {
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder, Text(filter));
    dialog.setDefaultSuffix(Text(extension));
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

} // namespace

WindowServices DesktopServices() {
    WindowServices services;
    services.Message = ShowMessage;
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
