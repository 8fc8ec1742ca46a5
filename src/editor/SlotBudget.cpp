#include "editor/SlotBudget.h"

#include "editor/EditorMessages.h"
#include "model/BuildPositions.h"
#include "model/Workspace.h"

#include <algorithm>

namespace vt {

const OneBased<int, MaxPlayerLevel> SlotsByLevel = {
    0,  0,  0,  2,  2,  4,  4,  6,  6,  8,  8,  10, 10, 12, 12, 14, 14, 16, 16, 18, 18, 20, 20, 22, 22, 24,
    24, 26, 26, 28, 28, 31, 31, 34, 37, 37, 40, 43, 43, 46, 49, 49, 52, 55, 55, 58, 61, 61, 64, 64, 67};

SlotCounts CountSlots(const Workspace& ws, int c, int at) {
    SlotCounts counts;
    if (!IsBuildPosition(c, at, 1, 1)) return counts;
    int powers = 0;
    for (int g = 1; g <= ColumnCount; ++g) {
        for (int n = 1; n <= PositionCount; ++n) {
            const BuildSlotRecord& position = ws.Build[c][at][g][n];
            if (position.PowerKey == 0 || !position.Active) continue;
            ++powers;
            for (int k = 1; k <= EnhSlotCount; ++k)
                if (position.Slots[k].Class != ecNone) ++counts.Used;
        }
    }
    const int level = std::clamp(ws.Comparisons[c].PlayerLevel, 1, MaxPlayerLevel);
    counts.Available = SlotsByLevel[level] + powers;
    return counts;
}

std::string SlotsUsedText(const SlotCounts& counts) {
    return std::string(SlotsUsedLabel) + std::to_string(counts.Used);
}

bool WithinSlotBudget(const SlotCounts& before, const SlotCounts& after) {
    return after.Used <= before.Used || after.Used <= after.Available;
}

std::string SlotsAvailableText(const SlotCounts& counts) {
    return std::string(SlotsAvailableLabel) + std::to_string(counts.Available);
}

} // namespace vt
