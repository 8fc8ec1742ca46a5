// Opening the two start-up comparisons when the main window first shows.
#pragma once

#include "model/Workspace.h"
#include "persistence/FileMessages.h"
#include "persistence/Preferences.h"

#include <filesystem>
#include <string>

namespace vt {

// Reads file through the load buffer (a file without an "AT" takes shownEntry)
// and, when it is valid, copies the buffer's build, record and all its power
// data into comparison i (1 or 2) and computes that comparison's enhanced
// values. Otherwise comparison i is left as it was.
FileOutcome OpenStartupComparison(Workspace& ws, int i, int shownEntry, const std::string& file,
                                  const std::filesystem::path& programFolder);

// Opens the named start-up files of comparisons 1 and 2, as the window that
// starts shows its current entry; a comparison whose file is missing or
// invalid keeps its start-up state. Afterwards comparison 1 is the current
// one and the load buffer holds no power data. Returns how many opened.
int LoadStartupComparisons(Workspace& ws, const Preferences& prefs,
                           const std::filesystem::path& programFolder);

} // namespace vt
