// Enhancement strengths: the origin grades, the invention strength tables, the
// enhancement level of a Hamidon-type or invention piece and diversification.
#pragma once

#include "model/Records.h"

#include <array>

namespace vt {

struct Workspace;

// Attributes that grow like heals (regeneration, maximum health) are enhanced
// with the heal class but get no heal set bonus; this is their call type.
inline constexpr int EnhRegen = 8;

// Which strength table and diversification curve applies: A for most classes,
// B for defence, resistance and (mostly) to-hit debuff.
enum class Schedule { A, B };

// Schedule of TO, DO and SO strengths for a class: to-hit debuff follows B only
// while diversification is on.
Schedule OriginSchedule(int enhClass, bool ed);
// Schedule of invention strengths and of the diversification curve of a class.
Schedule ClassSchedule(int enhClass);

// Base strength of a TO, DO or SO enhancement; 0 for any other grade.
double OriginStrength(int grade, Schedule schedule);

// Multiplier for an enhancement r levels above (or below) the player.
double RelativeLevelFactor(long long r);

// Invention strength per enhancement level, defined for levels 10..53.
inline constexpr int IOMinLevel = 10;
inline constexpr int IOMaxLevel = 53;
using IOTable = std::array<double, IOMaxLevel + 1>;
extern const IOTable IOTableA;
extern const IOTable IOTableB;
// The table value for a level; levels outside 10..53 (only from odd set data)
// read the nearest end of the table.
double IOStrength(long long level, Schedule schedule);

// The diversification curve: summed strength t to effective strength.
double Diversify(double t, Schedule schedule);

// The slot's relative level, raised so that the enhancement is at least level 1.
long long RelativeLevel(int playerLevel, int slotLevel);

// Level of an HO or IO piece: player level plus the relative level, kept inside
// the set's level range and lowered onto its level steps.
long long EnhancementLevel(const EnhSetRecord& set, int playerLevel, int slotLevel);

// The share (IO) or strength (HO) a piece gives to one class; call type 8 reads
// the heal value.
double PieceValue(const EnhOptRecord& piece, int enhClass);

// The set and piece a Hamidon-type or invention slot names, or nullptr when the
// indices are out of range.
const EnhSetRecord* SlotSet(const Workspace& ws, int c, const EnhSlotRecord& slot);
const EnhOptRecord* SlotPiece(const Workspace& ws, int c, const EnhSlotRecord& slot);

// The strength of class enhClass (1..7, or 8) summed over the six slots of a
// build position, after diversification when the comparison uses it.
double SlottedStrength(const Workspace& ws, int c, const BuildSlotRecord& position, int enhClass);

} // namespace vt
