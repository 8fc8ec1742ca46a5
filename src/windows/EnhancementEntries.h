// The forum export's view of a build position: its slotted enhancements
// gathered into entries (alike enhancements counted together), and the set
// pieces through which a power that is off still lends its set bonuses.
#pragma once

#include "model/Records.h"

#include <vector>

namespace vt {

struct Workspace;

struct EnhancementEntry {
    int Class = ecNone;
    int Grade = egNone;
    long long Level = 0;
    int SetIndex = 0;
    int Option = 0;
    int Count = 0;

    bool operator==(const EnhancementEntry&) const = default;
};
using EnhancementEntries = std::vector<EnhancementEntry>;

// Normal: one entry per class, grade, set, piece and level. Bonus: one entry
// per invention set that earns a bonus (two or more pieces) and one for each
// bonus piece.
enum class EntryMode { Normal, Bonus };

// The power is switched on and comparison c's player is old enough for it.
bool PositionInUse(const Workspace& ws, int c, const BuildSlotRecord& position);

// The power is off but its set bonuses are included, and the player is old
// enough for it: its bonus entries are listed.
bool BonusesListed(const Workspace& ws, int c, const BuildSlotRecord& position);

// The enhancements of position that count in comparison c, in slot order.
EnhancementEntries CollectEnhancementEntries(const Workspace& ws, int c, const BuildSlotRecord& position,
                                             EntryMode mode);

// Same length, and each entry of a has its equal in b.
bool SameEntries(const EnhancementEntries& a, const EnhancementEntries& b);

// Archetype entry's builds in comparisons 1 and 2 would list alike: the same
// powers in use with the same entries, and the same bonus entries listed for
// the powers that are off.
bool IdenticalBuilds(const Workspace& ws, int entry);

} // namespace vt
