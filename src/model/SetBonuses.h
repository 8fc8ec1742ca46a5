// Invention set bonuses: what the IOs slotted in one power earn, and the totals
// of an archetype entry that the enhancement arithmetic and the engine read.
#pragma once

namespace vt {

struct Workspace;

// Recomputes the SetBonus and ActiveBonus variants of the power at a build
// position, and the position's HasSetBonus and IOSetInclude flags.
void CalculateIOBonus(Workspace& ws, int c, int a, int column, int position);

// Recomputes BonusTotals[c][a] from the entry's powers that are available at
// the player level: set bonuses of active or included powers, active effects
// of active powers.
void TotalIOBonuses(Workspace& ws, int c, int a);

} // namespace vt
