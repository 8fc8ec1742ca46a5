// What the survival evaluation remembers while one archetype entry is
// computed. It asks for the same figures again and again: every damage type,
// state, rank and pass needs hit chances, and most passes of a cycled group
// have the very same defences, or the very same figures altogether. Each
// remembered value is a pure function of what is remembered with it, so it is
// the number a fresh computation would give.
#pragma once

#include "engine/Accuracy.h"
#include "engine/EngineRecords.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace vt {

class HitChanceCache {
  public:
    // Valid for comparison c while its accuracy table and settings stay as
    // they are; make a new one for every computation.
    HitChanceCache(const Workspace& ws, int c) : ws_(ws), c_(c) {}

    double Get(int rank, int levelDiff, double defence) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(defence);
        const int cell = rank * LevelDiffCount + levelDiff + 1; // 0 marks a free slot
        std::uint64_t index =
            ((bits ^ static_cast<std::uint64_t>(cell)) * 0x9E3779B97F4A7C15ull) >> (64 - SizeBits);
        for (int probe = 0; probe < MaxProbes; ++probe, index = (index + 1) & (Size - 1)) {
            Slot& slot = slots_[index];
            if (slot.Cell == cell && slot.Bits == bits) return slot.Chance;
            if (slot.Cell == 0) {
                slot = {bits, cell, EnemyHitChance(ws_, c_, rank, levelDiff, defence)};
                return slot.Chance;
            }
        }
        return EnemyHitChance(ws_, c_, rank, levelDiff, defence); // crowded: not remembered
    }

  private:
    static constexpr int SizeBits = 10;
    static constexpr std::uint64_t Size = 1u << SizeBits;
    static constexpr int MaxProbes = 8;

    struct Slot {
        std::uint64_t Bits = 0;
        int Cell = 0;
        double Chance = 0;
    };

    const Workspace& ws_;
    const int c_;
    std::array<Slot, Size> slots_{};
};

// Everything of a result the hit factors depend on.
struct DefenceInputs {
    TypeVector TypedDefence{}, ScalingDefence{}, SpecialTypedDefence{};
    TypeVector MeleeDefence{}, RangedDefence{}, AoEDefence{};
    TypeVector SpecialMeleeDefence{}, SpecialRangedDefence{}, SpecialAoEDefence{};
    LevelVectors StackTypedDefence{}, StackBaseDefence{};
    LevelVectors StackMeleeDefence{}, StackRangedDefence{}, StackAoEDefence{};
    LevelVectors ToHitDebuffAura{}, FearToHitDebuff{};
    LevelValues StackCount{}, StackFirst{};
    bool ToHitResistFlag = false;

    explicit DefenceInputs(const ArchetypeResult& r)
        : TypedDefence(r.TypedDefence), ScalingDefence(r.ScalingDefence),
          SpecialTypedDefence(r.SpecialTypedDefence), MeleeDefence(r.MeleeDefence),
          RangedDefence(r.RangedDefence), AoEDefence(r.AoEDefence),
          SpecialMeleeDefence(r.SpecialMeleeDefence), SpecialRangedDefence(r.SpecialRangedDefence),
          SpecialAoEDefence(r.SpecialAoEDefence), StackTypedDefence(r.StackTypedDefence),
          StackBaseDefence(r.StackBaseDefence), StackMeleeDefence(r.StackMeleeDefence),
          StackRangedDefence(r.StackRangedDefence), StackAoEDefence(r.StackAoEDefence),
          ToHitDebuffAura(r.ToHitDebuffAura), FearToHitDebuff(r.FearToHitDebuff), StackCount(r.StackCount),
          StackFirst(r.StackFirst), ToHitResistFlag(r.ToHitResistFlag) {}
    bool operator==(const DefenceInputs&) const = default;
};

// Everything else a pass's evaluation reads: with the defences, the figures
// that decide its results.
struct PassInputs {
    LevelValues HealRate{};
    double RegenRate = 0, HealthLossRate = 0, SpecialHealthLossRate = 0;
    int SpecialPower = 0;
    double SpecialHealth = 0;
    TypeVector Resistance{};
    LevelVectors SpecialResistance{};
    LevelValues StackOpening{}, SpecialUptime{};
    double AuraShare = 0;
    LevelValues FearedMinions{}, FearedLieutenants{};
    double EnemiesAffected = 0;
    LevelVectors EnemyDamageDebuff{}, EnemyRechargeDebuff{};
    double EnemyRechargeProc = 0, EnemyRechargeProcShare = 0;
    int GroupSize = 0; // counts only with feared enemies
    bool ArmourAvailable = false;

    PassInputs(const ArchetypeResult& r, int g, bool armourAvailable)
        : HealRate(r.HealRate), RegenRate(r.RegenRate), HealthLossRate(r.HealthLossRate),
          SpecialHealthLossRate(r.SpecialHealthLossRate), SpecialPower(r.SpecialPower),
          SpecialHealth(r.SpecialHealth), Resistance(r.Resistance), SpecialResistance(r.SpecialResistance),
          StackOpening(r.StackOpening), SpecialUptime(r.SpecialUptime), AuraShare(r.AuraShare),
          FearedMinions(r.FearedMinions), FearedLieutenants(r.FearedLieutenants),
          EnemiesAffected(r.EnemiesAffected), EnemyDamageDebuff(r.EnemyDamageDebuff),
          EnemyRechargeDebuff(r.EnemyRechargeDebuff), EnemyRechargeProc(r.EnemyRechargeProc),
          EnemyRechargeProcShare(r.EnemyRechargeProcShare), GroupSize(Feared(r) ? g : 0),
          ArmourAvailable(armourAvailable) {}
    bool operator==(const PassInputs&) const = default;

  private:
    static bool Feared(const ArchetypeResult& r) {
        for (int L = 0; L < LevelDiffCount; ++L) {
            if (r.FearedMinions[L] != 0 || r.FearedLieutenants[L] != 0) return true;
        }
        return false;
    }
};

inline constexpr int DefenceStateCount = 12;
using TypeFactors = std::array<double, DamageTypeCount>;

// Lives for the passes of one entry's computation.
class SurvivalMemo {
  public:
    SurvivalMemo(const Workspace& ws, int c) : Chances(ws, c) {}

    // Whether this pass has the very figures of the last pass evaluated here,
    // whose breakdown cells are then this pass's results already. Remembers
    // this pass's figures either way.
    bool SameAsLastPass(const ArchetypeResult& result, int g, bool armourAvailable) {
        const PassInputs inputs(result, g, armourAvailable);
        const bool same = defences_ && pass_ && *pass_ == inputs && *defences_ == DefenceInputs(result);
        pass_.emplace(inputs);
        return same;
    }

    // Keeps the remembered hit factors only while the result's defences are
    // those they were worked out for; call before a pass is evaluated.
    void Use(const ArchetypeResult& result) {
        const DefenceInputs inputs(result);
        if (defences_ && *defences_ == inputs) return;
        defences_.emplace(inputs);
        known_.fill(false);
    }

    // The hit factors of state 0..11 (in the order of evaluation) for every
    // type, or nullptr when they are not known yet.
    const TypeFactors* Known(int state, int levelDiff, int rank) const {
        const int i = Index(state, levelDiff, rank);
        return known_[i] ? &factors_[i] : nullptr;
    }
    const TypeFactors& Remember(int state, int levelDiff, int rank, const TypeFactors& factors) {
        const int i = Index(state, levelDiff, rank);
        known_[i] = true;
        return factors_[i] = factors;
    }

    HitChanceCache Chances;

  private:
    static int Index(int state, int levelDiff, int rank) {
        return (state * LevelDiffCount + levelDiff) * RankCount + rank;
    }
    static constexpr int Cells = DefenceStateCount * LevelDiffCount * RankCount;

    std::optional<DefenceInputs> defences_;
    std::optional<PassInputs> pass_;
    std::array<bool, Cells> known_{};
    std::array<TypeFactors, Cells> factors_{};
};

} // namespace vt
