// Hit chances: the character's powers landing on an enemy, and an enemy's
// attacks landing on the character through a defence total. Both pass through
// the streakbreaker when the comparison enables it. Pure functions of the
// loaded tables and the comparison's settings.
#pragma once

#include "model/Workspace.h"

namespace vt {

// Every hit chance lies in 0.05 .. 0.95.
double Clamp(double x);

// The chance after the streakbreaker (a forced hit after a run of misses).
double StreakbreakerAdjust(const Workspace& ws, int c, double p);

// accuracy is the enhanced Accuracy of the power.
double PlayerHitChance(const Workspace& ws, int c, int entry, int levelDiff, double accuracy);

// rank 0..3; defence is the total against one attack position and damage type,
// enemy to-hit debuffs already taken off. Scaled defence shrinks the base chance
// in proportion; plain defence is subtracted from it.
double EnemyHitChance(const Workspace& ws, int c, int rank, int levelDiff, double defence);
// The same chance before the streakbreaker.
double EnemyBaseHitChance(const Workspace& ws, int c, int rank, int levelDiff, double defence);

// The chance an enemy in reach of a fear aura is feared: caught by one of the
// pulses (every interval seconds, each landing with chance hit) inside a
// fear's duration, or by the part pulse after them. A fear that lasts no time
// fears nobody.
double FearCoverage(double interval, double duration, double hit);

// Multiplier of the character's debuffs and fear durations by level difference.
double DebuffEffectiveness(const Workspace& ws, int c, int levelDiff);

// Multiplier of the character's to-hit debuffs by enemy rank: higher ranks
// resist them when both the power file and the entry's debuff power say so.
double RankDebuffFactor(const Workspace& ws, int c, bool toHitResistFlag, int rank);

} // namespace vt
