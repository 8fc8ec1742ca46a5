// What the main window asks the desktop for: message boxes, the file dialogs
// and the Charts window's module. Tests hand in their own answers instead of
// modal windows.
#pragma once

#include "editor/EditorView.h"
#include "skin/TCoHStyle.h"
#include "updater/ui/UpdateCheckRun.h"
#include "windows/ui/ChartWindow.h"

#include <QString>

#include <functional>

class QWidget;

namespace vt {

enum class MessageIcon { Warning, Error, Information, Confirmation };
enum class MessageButtons { Ok, YesNo, YesNoCancel };

struct WindowServices {
    // Returns Yes for OK.
    std::function<Answer(const QString& text, MessageIcon icon, MessageButtons buttons)> Message;
    // The chosen file, or an empty text when the dialog was cancelled. The
    // argument is the folder the dialog opens in.
    std::function<QString(const QString& folder)> OpenComparisonFile;
    std::function<QString(const QString& folder)> SaveComparisonFile;
    std::function<QString(const QString& folder)> OpenPowerFile;
    // An information message with Cancel, shown while a piece of work runs.
    TaskMessage ShowWhile;
    // The message dialog takes the look of the grid on screen.
    std::function<void(TCoHStyle style)> ApplyStyle;
    // The Charts window, or null with the reason in error when it cannot be
    // made (its module is missing or does not load).
    std::function<ChartWindow*(const Workspace& ws, const Engine& engine, ChartChoices choices,
                               QWidget* mainForm, QString& error)>
        MakeChartWindow;
};

// The program's message dialog, the desktop's file dialogs and the Charts
// window from its module beside the program.
WindowServices DesktopServices();

} // namespace vt
