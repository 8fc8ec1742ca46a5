#include "persistence/Startup.h"

#include "model/EnhancePowers.h"
#include "persistence/ComparisonFile.h"

namespace vt {

FileOutcome OpenStartupComparison(Workspace& ws, int i, int shownEntry, const std::string& file,
                                  const std::filesystem::path& programFolder) {
    FileOutcome outcome;
    outcome.Ok = ReadSet(ws, file, programFolder, shownEntry, outcome.Reason);
    if (!outcome.Ok) return outcome;
    // Unlike a load from the menu, the power data comes along even when the
    // file names no power file; the comparison then gets what the buffer
    // holds, the data read for the file before it.
    ws.CommitComparison(i, true);
    EnhancePowers(ws, i);
    return outcome;
}

int LoadStartupComparisons(Workspace& ws, const Preferences& prefs,
                           const std::filesystem::path& programFolder) {
    int opened = 0;
    for (int i = 1; i <= 2; ++i) {
        const std::string& file = prefs.ComparisonFiles[i];
        if (!file.empty() && OpenStartupComparison(ws, i, ws.CurrentArchetype, file, programFolder).Ok)
            ++opened;
    }
    // From now on the buffer's power data is read only right after a power
    // file was read into it, which resets it first.
    ws.ReleasePowerData(LoadBuffer);
    ws.CurrentComparison = 1;
    return opened;
}

} // namespace vt
