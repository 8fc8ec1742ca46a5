// Turns the survival figures the power scan collected into hit points per
// second: regeneration and heals in a fight, and the health a fight may spend,
// which depends on what the rests of the mission give back.
#pragma once

#include "engine/Engine.h"

namespace vt {

// Works on engine.Working(c, entry) and engine.HealTable with the pass state
// engine.Pass; main entries only, once per pass, between the shown defences
// and the rank evaluations.
void HealthBudget(Engine& engine, int c, int entry);

} // namespace vt
