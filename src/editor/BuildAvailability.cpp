#include "editor/BuildAvailability.h"

#include "model/BuildPositions.h"
#include "model/Tables.h"
#include "model/Workspace.h"

namespace vt {

namespace {

const PowerRecord* BasePower(const Workspace& ws, int c, const BuildSlotRecord& slot) {
    const int p = PowerAt(slot);
    return p == 0 ? nullptr : &ws.Powers[c][p][Base];
}

} // namespace

Availability ComputeAvailability(const Workspace& ws, int c, int at) {
    Availability result;
    if (!IsBuildPosition(c, at, 1, 1)) return result;
    const auto& build = ws.Build[c][at];
    const int mainColumn = MainColumn[at];
    const PowerRecord* secondaryFirst = BasePower(ws, c, build[2][1]);
    const bool secondaryFirstExists = secondaryFirst != nullptr && !secondaryFirst->Unavailable;

    // Row 1 of Primary and Secondary decides the rest, so rows go first and
    // columns within a row.
    for (int n = 1; n <= PositionCount; ++n) {
        for (int g = 1; g <= ColumnCount; ++g) {
            const BuildSlotRecord& slot = build[g][n];
            bool available = false;
            if (slot.PowerKey != 0 && !ws.Powers[c][PowerAt(slot)][Base].Unavailable) {
                if (g == 1)
                    available = mainColumn == 1 || (mainColumn == 2 && secondaryFirstExists);
                else if (g == 2)
                    available = mainColumn == 2 || (mainColumn == 1 && result.Power[1][1]);
                else
                    available =
                        (result.Power[1][1] && mainColumn == 1) || (result.Power[2][1] && mainColumn == 2);
            }
            result.Power[g][n] = available;
            result.Slots[g][n] = available && !ws.Powers[c][PowerAt(slot)][Base].AcceptsNothing;
        }
    }
    return result;
}

bool ArchetypePresent(const Workspace& ws, int c, int at) {
    return EntryPresent(ws, c, at);
}

} // namespace vt
