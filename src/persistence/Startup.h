// Opening the two start-up comparisons when the main window first shows.
#pragma once

#include "model/Workspace.h"
#include "persistence/Preferences.h"

#include <filesystem>

namespace vt {

// For comparisons 1 and 2: a named file that loads (silently, through the load
// buffer) is copied into the comparison with the buffer's build, record and all
// its power data, and the comparison's enhanced values are computed. A file
// that is missing or invalid leaves the comparison in its start-up state.
// Afterwards comparison 1 is the current one. Returns how many loaded.
int LoadStartupComparisons(Workspace& ws, Preferences& prefs, const std::filesystem::path& programFolder);

} // namespace vt
