// The in-memory game model: powers, enhancement sets, builds and comparisons.
// Every table is indexed with the program's own 1-based indices; arrays are
// sized so that index is used directly (element 0 unused or meaning "none").
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vt {

// An array addressed 1..N; element 0 exists but is unused (or means "none").
template <class T, std::size_t N> using OneBased = std::array<T, N + 1>;

// Where number i (1..N) sits among N elements.
template <std::size_t N> constexpr std::size_t NumberedOffset(int i) {
    assert(i >= 1 && i <= static_cast<int>(N));
    return static_cast<std::size_t>(i - 1);
}

// An array addressed 1..N that holds exactly N elements: the large tables per
// comparison slot or per result variant have no element 0 to allocate and
// clear. Whole tables copy and compare like arrays; iterating visits elements
// 1..N in order.
template <class T, std::size_t N> class Numbered {
  public:
    constexpr T& operator[](int i) { return items_[NumberedOffset<N>(i)]; }
    constexpr const T& operator[](int i) const { return items_[NumberedOffset<N>(i)]; }

    constexpr auto begin() { return items_.begin(); }
    constexpr auto end() { return items_.end(); }
    constexpr auto begin() const { return items_.begin(); }
    constexpr auto end() const { return items_.end(); }

    bool operator==(const Numbered&) const = default;

  private:
    std::array<T, N> items_{};
};

inline constexpr int LoadBuffer = 3; // comparison slot used while a file is read
inline constexpr int SlotCount = 3;  // comparison slots 1..3
inline constexpr int ArchetypeCount = 29;
inline constexpr int MainArchetypeCount = 26;
inline constexpr int ClassCount = 9;
inline constexpr int ColumnCount = 3;
inline constexpr int PositionCount = 9;
inline constexpr int EnhSlotCount = 6;
inline constexpr int PowerCount = 620; // power index 0..620, 0 = no power
inline constexpr int PowerKeyCount = 340;
inline constexpr int HOSetCount = 30;
inline constexpr int IOSetCount = 40;
inline constexpr int OptionCount = 6;
inline constexpr int EnhClassCount = 7;
inline constexpr int DamageTypeCount = 8;
inline constexpr int PositionTypeCount = 3;
inline constexpr int RankCount = 4;
inline constexpr int LevelDiffCount = 5; // +0..+4
inline constexpr int OriginCount = 5;
inline constexpr int MaxPlayerLevel = 50;
inline constexpr int VariantCount = 5;
inline constexpr int AccuracyRowCount = 6;

enum Variant { Base = 0, Enhanced = 1, Strength = 2, SetBonus = 3, ActiveBonus = 4 };

enum EnhClass {
    ecNone = 0,
    ecACC = 1,
    ecHEAL = 2,
    ecRECRED = 3,
    ecDEFBUF = 4,
    ecDAMRES = 5,
    ecFEAR = 6,
    ecTOHITDEBUFF = 7
};

enum EnhGrade { egNone = 0, egTO = 1, egDO = 2, egSO = 3, egHO = 4, egIO = 5 };

enum DamageType { dtSmash = 0, dtLethal, dtEnergy, dtNEnergy, dtFire, dtCold, dtToxic, dtPsionic };

enum PositionType { ptMelee = 0, ptRanged = 1, ptAoE = 2 };

enum Rank { rkMinion = 0, rkLieutenant = 1, rkBoss = 2, rkAV = 3 };

enum ResultType { rtMission = 1, rtAlpha = 2, rtPostAlpha = 3 };

// Rows of AccuracyTable.
enum AccuracyRow {
    arMinion = 0,
    arLieutenant = 1,
    arBoss = 2,
    arAV = 3,
    arPlayerToHit = 4,
    arChillingEmbrace = 5
};

using TypedValues = std::array<double, DamageTypeCount>;
using PositionValues = std::array<double, PositionTypeCount>;

// The flags come first and the text last, so that the record packs tightly:
// every slot holds five variants of every power.
struct PowerRecord {
    bool Unavailable = false;
    bool Apply = true;
    bool Inherent = false;
    bool AlwaysOn = false;
    bool ResistanceEnhanceable = true;
    bool DefenceEnhanceable = true;
    bool RechargeEnhanceable = true;
    bool DPV = false;
    bool RPV = false;
    bool Stack = false;
    bool AcceptsNothing = false;
    bool HPV = false;
    bool ToHitResist = true;
    OneBased<bool, EnhClassCount> Accepts{}; // indexed by EnhClass
    std::int32_t Cap = 0;
    std::int32_t BaseLevel = 0;
    double Accuracy = 0;
    double Recharge = 0;
    double Activation = 0;
    double Duration = 0;
    double Heal = 0;
    double Regen = 0;
    double RegenEnhanceable = 0;
    double Health = 0;
    double HealthEnhanceable = 0;
    double RechargeIncrease = 0;
    double AccuracyIncrease = 0;
    double ToHitIncrease = 0;
    double VillainDamage = 0;
    double VillainRecharge = 0;
    TypedValues Resistance{};
    TypedValues Defence{};
    TypedValues DPVDefence{};
    PositionValues PositionDefence{};
    double UnsuppressedMultiplier = 1.0;
    double ToHitDebuff = 0;
    double LevelIncrease = 0;
    double Fear = 0;
    double RegenPV = 0;
    std::string Description;

    bool operator==(const PowerRecord&) const = default;
};

// The template every power variant is reset from.
inline const PowerRecord BlankPower{};

// The five variants of one power, indexed by Variant.
using PowerVariants = std::array<PowerRecord, VariantCount>;

struct EnhOptRecord {
    bool Used = false;
    bool Bonus = false;
    std::string Option;
    bool Unique = false;
    double Accuracy = 0;
    double AccuracyIncrease = 0;
    double ToHitIncrease = 0;
    double Recharge = 0;
    double RechargeIncrease = 0;
    double Heal = 0;
    double Health = 0;
    double Resistance = 0;
    double Defence = 0;
    double DefenceIncrease = 0;
    double ToHitDebuff = 0;
    double Mez = 0;
    double MezIncrease = 0;
    double Damage = 0;
    double Endurance = 0;
    double Regen = 0;
    double Recovery = 0;
    double Duration = 0;
    double Knockback = 0;
    double RunSpeed = 0;
    double PsionicIncrease = 0;
    double Range = 0;
    double Fear = 0;
    double Disorient = 0;
    double DamagePsionic = 0;
    double RecoveryDebuff = 0;
    double VillainRecharge = 0;
    double Chance = 0;

    bool operator==(const EnhOptRecord&) const = default;
};

struct EnhBonusRecord {
    std::string Bonus;
    double Heal = 0;
    double Health = 0;
    double RechargeIncrease = 0;
    double AccuracyIncrease = 0;
    double ToHitIncrease = 0;
    double Regen = 0;
    TypedValues Resistance{};
    TypedValues Defence{};
    PositionValues PositionDefence{};
    double Fear = 0;

    bool operator==(const EnhBonusRecord&) const = default;
};

struct EnhSetRecord {
    bool Valid = false;
    std::string Name;
    std::int32_t MaxLevel = 50;
    std::int32_t MinLevel = 1;
    std::int32_t Increment = 1;
    bool IsSet = false;
    bool FirstOfClass = false;
    std::int32_t FirstOption = 0;
    std::int32_t Class = 0;
    std::int32_t Family = 0;
    OneBased<EnhOptRecord, OptionCount> Options{};
    std::array<EnhBonusRecord, OptionCount + 1> Bonuses{}; // indexed 2..6

    bool operator==(const EnhSetRecord&) const = default;
};

inline const EnhSetRecord BlankSet{};

// The scenario settings start as the table of model/ScenarioSettings.h says.
struct ComparisonRecord {
    ComparisonRecord();

    std::string Title = "(empty)";
    std::string FileName;
    std::int32_t AT = 1;
    std::int32_t PlayerLevel = 0;
    std::int32_t Origin = 0;
    std::int32_t Hesitation = 0;
    double MinimumHealth = 0;
    std::int32_t Defeated = 0;
    std::int32_t FightDuration = 0;
    std::int32_t Rest = 0;
    bool ED = false;
    std::string PowerFile;
    std::string PowerFileTitle;
    std::int32_t GroupSize = 0;
    std::int32_t Groups = 0;
    std::int32_t Minion = 0;
    std::int32_t Lt = 0;
    std::int32_t Boss = 0;
    std::int32_t AV = 0;
    std::int32_t RatioTotal = 0;
    bool CycleGroups = false;
    bool Streakbreaker = false;
    std::int32_t KheldianBuff = 0;
    std::int32_t Disturbed = 0;
    bool ScaledDefence = false;
    bool ToHitResist = false;
    std::int32_t ResultType = 0;

    bool operator==(const ComparisonRecord&) const = default;
};

struct EnhSlotRecord {
    std::int32_t Class = ecNone;
    std::int32_t Grade = egNone;
    std::int32_t Level = 0;
    std::int32_t SetIndex = 0;
    std::int32_t Option = 0;

    bool operator==(const EnhSlotRecord&) const = default;
};

struct BuildSlotRecord {
    std::int32_t PowerKey = 0;
    std::int32_t PowerIndex = 0;
    bool Active = false;
    bool HasSetBonus = false;
    bool IOSetInclude = false;
    OneBased<EnhSlotRecord, EnhSlotCount> Slots{};

    bool operator==(const BuildSlotRecord&) const = default;
};

// Positions of a BonusBlock; the active block follows the set-bonus block, so a
// pair of blocks is addressed 0..57 (BonusActive + n for the active block).
enum BonusPosition {
    bpHeal = 0,
    bpHealth = 1,
    bpRechargeIncrease = 2,
    bpAccuracyIncrease = 3,
    bpToHitIncrease = 4,
    bpRegen = 5,
    bpResistance = 6,       // 6..13, damage type order
    bpDefence = 14,         // 14..21, damage type order
    bpPositionDefence = 22, // 22..24, Melee, Ranged, AoE
    bpFear = 25,
    bpVillainRecharge = 26,
    bpCap = 27,
    bpChance = 28,
};
inline constexpr int BonusBlockSize = 29;
inline constexpr int BonusActive = BonusBlockSize;

// The set-bonus block (0..28) and the active block (29..57) of one entry.
using BonusTotalsRecord = std::array<double, 2 * BonusBlockSize>;

// One archetype entry's build: [column 1..3][position 1..9].
using EntryBuildTable = Numbered<Numbered<BuildSlotRecord, PositionCount>, ColumnCount>;
// One comparison's build: [archetype entry 1..29][column 1..3][position 1..9].
using BuildTable = Numbered<EntryBuildTable, ArchetypeCount>;

} // namespace vt
