#include "persistence/Startup.h"

#include "model/EnhancePowers.h"
#include "persistence/ComparisonFile.h"

namespace vt {

int LoadStartupComparisons(Workspace& ws, Preferences& prefs, const std::filesystem::path& programFolder) {
    int loaded = 0;
    ws.CurrentComparison = LoadBuffer;
    for (int i = 1; i <= 2; ++i) {
        const std::string& file = prefs.ComparisonFiles[i];
        if (file.empty() || !LoadSet(ws, file, programFolder, true, prefs.Recent).Ok) continue;
        // Unlike a load from the menu, the power data comes along even when the
        // file names no power file; the comparison then gets what the buffer
        // holds, the data read for the file before it.
        ws.CommitComparison(i, true);
        EnhancePowers(ws, i);
        ++loaded;
    }
    ws.CurrentComparison = 1;
    return loaded;
}

} // namespace vt
