#include "planner/PlanOptions.h"

#include "model/Workspace.h"

namespace vt {

namespace {

void AddPieces(std::vector<EnhSlotRecord>& options, const EnhSetRecord& set, int grade, int setIndex,
               int level) {
    for (int o = 1; o <= OptionCount; ++o)
        if (set.Options[o].Used) options.push_back(EnhSlotRecord{set.Class, grade, level, setIndex, o});
}

// The set the tray holds, or the one it remembers for the set's class.
bool InTray(const PlanQuestion& q, const EnhSetRecord& set, int setIndex) {
    return set.FirstOfClass || (q.Tray.TrayGrade == egIO && setIndex == q.Tray.TraySet);
}

} // namespace

std::vector<EnhSlotRecord> SlotOptions(const Workspace& ws, const PlanQuestion& q, const PowerRecord& base) {
    const int c = q.Comparison;
    const int grade = q.Tray.TrayGrade;
    const int level = q.Tray.TrayLevel - TrayLevelOffset;
    std::vector<EnhSlotRecord> options;
    for (int x = 1; x <= EnhClassCount; ++x) {
        if (!base.Accepts[x]) continue;
        if (grade >= egTO && grade <= egSO) options.push_back(EnhSlotRecord{x, grade, level, 0, 0});
        if (grade == egHO)
            for (int j = 1; j <= HOSetCount; ++j) {
                const EnhSetRecord& set = ws.HOSets[c][j];
                if (set.Valid && set.Class == x) AddPieces(options, set, egHO, j, level);
            }
        for (int j = 1; j <= IOSetCount; ++j) {
            const EnhSetRecord& set = ws.IOSets[c][j];
            if (!set.Valid || set.Class != x) continue;
            const bool allowed = !set.IsSet                 ? grade == egIO
                                 : q.Sets == PlanSets::Any  ? true
                                 : q.Sets == PlanSets::Tray ? InTray(q, set, j)
                                                            : false;
            if (allowed) AddPieces(options, set, egIO, j, level);
        }
    }
    return options;
}

} // namespace vt
