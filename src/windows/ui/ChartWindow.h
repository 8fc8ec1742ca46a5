// The Charts window as the main window sees it. The window itself, and Qt
// Charts with it, lives in a module of its own beside the program
// (veltrane-charts), loaded when the window is first asked for, so neither is
// loaded at start-up. The module takes everything else it uses (the tool
// window frame, the skin, the model and the engine) from the program.
#pragma once

#include "engine/Engine.h"
#include "model/Workspace.h"
#include "windows/ChartPictureFile.h"
#include "windows/ChartSelection.h"
#include "windows/ui/TToolForm.h"

#include <QString>

#include <functional>

namespace vt {

// What the window asks the desktop for; tests hand in their own answers.
struct ChartServices {
    // The file to save the chart to and the type chosen; an empty path when
    // the dialog was cancelled.
    std::function<ChartPictureTarget()> SaveFile;
    // A failed save.
    std::function<void(const QString& text)> Error;
};

class ChartWindow : public TToolForm {
  public:
    using TToolForm::TToolForm;

    // Fills the series after a rebuild of the results when the window is
    // shown; a hidden window is rebuilt on its next show.
    virtual void RefreshChart() = 0;
    // The desktop's save dialog unless replaced; no error report until set.
    virtual ChartServices& Services() = 0;
};

// The module's entry: makes the window. choices hold the chart selection the
// lists and boxes mirror; they, the model and the engine outlive the window.
using MakeChartWindowEntry = ChartWindow* (*)(const Workspace& ws, const Engine& engine, ChartChoices choices,
                                              QWidget* mainForm);
inline constexpr char ChartsModule[] = "veltrane-charts";
inline constexpr char ChartsModuleEntry[] = "VeltraneMakeChartWindow";

} // namespace vt
