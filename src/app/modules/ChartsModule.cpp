// The module the Charts window lives in, loaded by the program on the
// window's first use.
#include "windows/ui/ChartWindow.h"
#include "windows/ui/charts/TChartForm.h"

#include <type_traits>

extern "C" vt::ChartWindow* VeltraneMakeChartWindow(const vt::Workspace& ws, const vt::Engine& engine,
                                                    vt::ChartChoices choices, QWidget* mainForm) {
    return new vt::TChartForm(ws, engine, choices, mainForm);
}

// The entry has the type the program calls it by.
static_assert(std::is_same_v<decltype(&VeltraneMakeChartWindow), vt::MakeChartWindowEntry>);
