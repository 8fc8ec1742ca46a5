// Invention set bonuses: what the IOs slotted in one power earn, and the totals
// of an archetype entry that the enhancement arithmetic and the engine read.
#pragma once

#include "model/Records.h"

namespace vt {

struct Workspace;

// The piece in a slot when it counts towards its set's bonuses at comparison
// c's player level (a valid, used piece of a real set, not above the player
// level + 3), else nullptr.
const EnhOptRecord* CountedSetPiece(const Workspace& ws, int c, const EnhSlotRecord& slot);

// How many of one power's slots hold counted pieces of set setIndex.
int CountedSetPieces(const Workspace& ws, int c, const OneBased<EnhSlotRecord, EnhSlotCount>& slots,
                     int setIndex);

// Recomputes the SetBonus and ActiveBonus variants of the power at a build
// position, and the position's HasSetBonus and IOSetInclude flags.
void CalculateIOBonus(Workspace& ws, int c, int a, int column, int position);

// Recomputes BonusTotals[c][a] from the entry's powers that are available at
// the player level: set bonuses of active or included powers, active effects
// of active powers.
void TotalIOBonuses(Workspace& ws, int c, int a);

} // namespace vt
