// Reading a power data file (.cohpwr) into the load buffer, and committing a
// successful read into a comparison slot.
#pragma once

#include "model/Workspace.h"

#include <filesystem>
#include <string>

namespace vt {

// Result codes of a read, as the load button and the comparison reader use them.
enum LoadResult { lrCancelled = 2, lrLoaded = 6, lrFailed = 7 };

struct PowerFileHeader {
    std::string Title;
    bool ED = false;
    bool ToHitResist = false;
    bool ScaledDefence = false;
};

// Reads path into slot LoadBuffer of ws. Returns lrLoaded or lrFailed; on
// failure error holds the reason ("File does not exist: " + path, ...) and
// slots 1 and 2 are untouched.
LoadResult ReadPowerFile(Workspace& ws, const std::filesystem::path& path, PowerFileHeader& header,
                         std::string& error);

// Commits a successful read into slot c: the comparison's PowerFile, title and
// options, then the power data tables of the load buffer.
void CommitPowerFile(Workspace& ws, int c, const std::string& path, const PowerFileHeader& header);

} // namespace vt
