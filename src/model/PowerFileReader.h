// Reading a power data file (.cohpwr) into the load buffer, and committing a
// successful read into a comparison slot.
#pragma once

#include "model/PowerFileReport.h"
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
// slots 1 and 2 are untouched. The load buffer's power data (powers, sets,
// hit-point and accuracy tables) is reset first; its comparison record and
// build are left alone, so a comparison being read keeps what it read.
// With a report, the read also notes which power sections were found and every
// line it ignored; the data read is the same either way.
LoadResult ReadPowerFile(Workspace& ws, const std::filesystem::path& path, PowerFileHeader& header,
                         std::string& error, PowerFileReport* report = nullptr);

// Commits a successful read into slot c (1 or 2; any other slot is left
// alone): the comparison's PowerFile, title and options, then the power data
// tables of the load buffer. Only the data moves here: the caller then runs
// EnhancePowers(c) and refreshes the windows (health, settings, accuracy grid,
// build) and queues the recalculation, as the load button does.
void CommitPowerFile(Workspace& ws, int c, const std::string& path, const PowerFileHeader& header);

} // namespace vt
