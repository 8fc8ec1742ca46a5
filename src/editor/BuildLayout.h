// Archetype entries, classes and build positions the editing rules name.
#pragma once

#include "model/Records.h"

namespace vt::layout {

inline constexpr int Blaster = 1;
inline constexpr int StoneTanker = 2;
inline constexpr int Peacebringer = 12;
inline constexpr int Warshade = 13;
inline constexpr int StoneBrute = 14;

inline constexpr int TankerClass = 1;
inline constexpr int ScrapperClass = 2;
inline constexpr int BlasterClass = 3;
inline constexpr int KheldianClass = 4;
inline constexpr int BruteClass = 5;
inline constexpr int StalkerClass = 6;

inline constexpr int PrimaryColumn = 1;
inline constexpr int SecondaryColumn = 2;
inline constexpr int PoolColumn = 3;

// Pool positions.
inline constexpr int Hover = 1;
inline constexpr int CombatJumping = 4;

// Stone Armor in its defence column (Primary for the Tanker, Secondary for
// the Brute).
inline constexpr int RockArmor = 1;
inline constexpr int Rooted = 4;
inline constexpr int BrimstoneArmor = 5;
inline constexpr int CrystalArmor = 6;
inline constexpr int MineralArmor = 7;
inline constexpr int GraniteArmor = 8;

// Hamidon-type and invention enhancements name a set and an option.
inline constexpr bool IsSetGrade(int grade) {
    return grade == egHO || grade == egIO;
}

} // namespace vt::layout
