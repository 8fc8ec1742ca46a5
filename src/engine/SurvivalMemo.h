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
#include <cstring>
#include <memory>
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
        const std::uint64_t home =
            ((bits ^ static_cast<std::uint64_t>(cell)) * 0x9E3779B97F4A7C15ull) >> (64 - SizeBits);
        std::uint64_t index = home;
        for (int probe = 0; probe < MaxProbes; ++probe, index = (index + 1) & (Size - 1)) {
            Slot& slot = slots_[index];
            if (cells_[index] == cell && slot.Bits == bits) return slot.Chance;
            if (cells_[index] == 0) {
                cells_[index] = static_cast<std::uint8_t>(cell);
                slot = {bits, Adjusted(EnemyBaseHitChance(ws_, c_, rank, levelDiff, defence))};
                return slot.Chance;
            }
        }
        // Crowded: a cache kept over many computations starts afresh.
        cells_.fill(0);
        cells_[home] = static_cast<std::uint8_t>(cell);
        slots_[home] = {bits, Adjusted(EnemyBaseHitChance(ws_, c_, rank, levelDiff, defence))};
        return slots_[home].Chance;
    }

  private:
    // Many defences, ranks and level differences come to the same chance
    // before the streakbreaker (all that reach the floor, for one), and the
    // streakbreaker is the costly part. A chance is never +0 (the floor is
    // 0.05), so all-zero bits mark a free entry.
    double Adjusted(double h) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(h);
        Slot& slot = adjusted_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - AdjustedBits)];
        if (slot.Bits != bits || bits == 0) slot = {bits, StreakbreakerAdjust(ws_, c_, h)};
        return slot.Chance;
    }

    static constexpr int SizeBits = 10;
    static constexpr std::uint64_t Size = 1u << SizeBits;
    static constexpr int MaxProbes = 8;

    struct Slot {
        std::uint64_t Bits;
        double Chance;
    };

    const Workspace& ws_;
    const int c_;
    // Which rank and level difference a slot holds, 0 for none; a slot is
    // read only once it is taken, so only this needs clearing.
    std::array<std::uint8_t, Size> cells_{};
    std::array<Slot, Size> slots_;
    static constexpr int AdjustedBits = 8;
    std::array<Slot, 1u << AdjustedBits> adjusted_{};
};

namespace memo {

// The same bits: a remembered figure is reused only for the very same input.
template <class T> bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Everything of a result the hit factors depend on.
inline bool SameDefences(const ArchetypeResult& a, const ArchetypeResult& b) {
    return Same(a.TypedDefence, b.TypedDefence) && Same(a.ScalingDefence, b.ScalingDefence) &&
           Same(a.SpecialTypedDefence, b.SpecialTypedDefence) && Same(a.MeleeDefence, b.MeleeDefence) &&
           Same(a.RangedDefence, b.RangedDefence) && Same(a.AoEDefence, b.AoEDefence) &&
           Same(a.SpecialMeleeDefence, b.SpecialMeleeDefence) &&
           Same(a.SpecialRangedDefence, b.SpecialRangedDefence) &&
           Same(a.SpecialAoEDefence, b.SpecialAoEDefence) && Same(a.StackTypedDefence, b.StackTypedDefence) &&
           Same(a.StackBaseDefence, b.StackBaseDefence) && Same(a.StackMeleeDefence, b.StackMeleeDefence) &&
           Same(a.StackRangedDefence, b.StackRangedDefence) && Same(a.StackAoEDefence, b.StackAoEDefence) &&
           Same(a.ToHitDebuffAura, b.ToHitDebuffAura) && Same(a.FearToHitDebuff, b.FearToHitDebuff) &&
           Same(a.StackCount, b.StackCount) && Same(a.StackFirst, b.StackFirst) &&
           a.ToHitResistFlag == b.ToHitResistFlag;
}

// Everything else a pass's evaluation reads from a result.
inline bool SamePassFigures(const ArchetypeResult& a, const ArchetypeResult& b) {
    return Same(a.HealRate, b.HealRate) && Same(a.RegenRate, b.RegenRate) &&
           Same(a.HealthLossRate, b.HealthLossRate) &&
           Same(a.SpecialHealthLossRate, b.SpecialHealthLossRate) && a.SpecialPower == b.SpecialPower &&
           Same(a.SpecialHealth, b.SpecialHealth) && Same(a.Resistance, b.Resistance) &&
           Same(a.SpecialResistance, b.SpecialResistance) && Same(a.StackOpening, b.StackOpening) &&
           Same(a.SpecialUptime, b.SpecialUptime) && Same(a.AuraShare, b.AuraShare) &&
           Same(a.FearedMinions, b.FearedMinions) && Same(a.FearedLieutenants, b.FearedLieutenants) &&
           Same(a.EnemiesAffected, b.EnemiesAffected) && Same(a.EnemyDamageDebuff, b.EnemyDamageDebuff) &&
           Same(a.EnemyRechargeDebuff, b.EnemyRechargeDebuff) &&
           Same(a.EnemyRechargeProc, b.EnemyRechargeProc) &&
           Same(a.EnemyRechargeProcShare, b.EnemyRechargeProcShare);
}

// The group size counts only where enemies are feared.
inline int GroupSizeThatCounts(const ArchetypeResult& r, int g) {
    for (int L = 0; L < LevelDiffCount; ++L) {
        if (r.FearedMinions[L] != 0 || r.FearedLieutenants[L] != 0) return g;
    }
    return 0;
}

} // namespace memo

inline constexpr int DefenceStateCount = 12;
using TypeFactors = std::array<double, DamageTypeCount>;
using RankFactors = std::array<TypeFactors, RankCount>; // by enemy rank 0..3

// The hit factors of one result's defences, for every state, level
// difference and rank, as far as they were asked for.
class FactorMemo {
  public:
    // Whether the factors remembered are those of the result's defences.
    bool Holds(const ArchetypeResult& result) const {
        return defences_ && memo::SameDefences(*defences_, result);
    }
    // Forgets the factors unless they are those of the result's defences.
    void Use(const ArchetypeResult& result) {
        if (Holds(result)) return;
        defences_ = result;
        known_.fill(false);
    }

    const TypeFactors* Known(int state, int levelDiff, int rank) const {
        const int i = Index(state, levelDiff, rank);
        return known_[i] ? &factors_[i] : nullptr;
    }
    void Remember(int state, int levelDiff, const RankFactors& factors) {
        for (int rank = 0; rank < RankCount; ++rank) {
            const int i = Index(state, levelDiff, rank);
            known_[i] = true;
            factors_[i] = factors[rank];
        }
    }

  private:
    static int Index(int state, int levelDiff, int rank) {
        return (state * LevelDiffCount + levelDiff) * RankCount + rank;
    }
    static constexpr int Cells = DefenceStateCount * LevelDiffCount * RankCount;

    // The result whose defences the factors belong to (only those fields count).
    std::optional<ArchetypeResult> defences_;
    std::array<bool, Cells> known_{};
    std::array<TypeFactors, Cells> factors_; // read only where known_
};

// Hit chances and hit factors kept from one computation to the next, for a
// caller that changes nothing but builds in between (a search trying build
// after build): the comparison's settings, its accuracy table and the damage
// ratios must stay as they are while it is in use. A pass of a cycled group
// looks first at the factors the pass of the same group size left last time.
class KeptHitFactors {
  public:
    KeptHitFactors(const Workspace& ws, int c) : Comparison(c), Chances(ws, c) {}

    // The factors of the entry's passes of group size g were last kept in.
    FactorMemo& Of(int entry, int g) {
        std::unique_ptr<FactorMemo>& kept =
            memos_[(static_cast<std::size_t>(entry) * 7 + static_cast<std::size_t>(g)) % MemoCount];
        if (!kept) kept = std::make_unique<FactorMemo>();
        return *kept;
    }

    const int Comparison;
    HitChanceCache Chances;

  private:
    // More entries and group sizes share the places (each is checked before use).
    static constexpr int MemoCount = 32;
    std::array<std::unique_ptr<FactorMemo>, MemoCount> memos_;
};

// Lives for the passes of one entry's computation.
class SurvivalMemo {
  public:
    SurvivalMemo(const Workspace& ws, int c) : own_(std::in_place, ws, c), Chances(*own_) {}
    // With hit chances and factors kept over computations of the entry.
    SurvivalMemo(KeptHitFactors& kept, int entry) : Chances(kept.Chances), kept_(&kept), entry_(entry) {}
    SurvivalMemo(const SurvivalMemo&) = delete;
    SurvivalMemo& operator=(const SurvivalMemo&) = delete;

    // Whether this pass has the very figures of the last pass evaluated here,
    // whose breakdown cells are then this pass's results already. Remembers
    // this pass's figures either way.
    bool SameAsLastPass(const ArchetypeResult& result, int g, bool armourAvailable) {
        const int groupSize = memo::GroupSizeThatCounts(result, g);
        const bool same = pass_ && passGroupSize_ == groupSize && passArmour_ == armourAvailable &&
                          memo::SamePassFigures(*pass_, result) && memo::SameDefences(*pass_, result);
        if (!same) {
            pass_ = result;
            passGroupSize_ = groupSize;
            passArmour_ = armourAvailable;
        }
        return same;
    }

    // Keeps the remembered hit factors only while the result's defences are
    // those they were worked out for; call before a pass of group size g is
    // evaluated.
    void Use(const ArchetypeResult& result, int g) {
        if (kept_ && (!factors_ || !factors_->Holds(result))) factors_ = &kept_->Of(entry_, g);
        factors_->Use(result);
    }

    // The hit factors of state 0..11 (in the order of evaluation) for every
    // type, or nullptr when they are not known yet.
    const TypeFactors* Known(int state, int levelDiff, int rank) const {
        return factors_->Known(state, levelDiff, rank);
    }
    void Remember(int state, int levelDiff, const RankFactors& factors) {
        factors_->Remember(state, levelDiff, factors);
    }

  private:
    std::optional<HitChanceCache> own_;

  public:
    HitChanceCache& Chances;

  private:
    KeptHitFactors* kept_ = nullptr;
    int entry_ = 0;
    FactorMemo ownFactors_;
    FactorMemo* factors_ = kept_ ? nullptr : &ownFactors_;
    // The pass whose figures are remembered (only some of its fields count).
    std::optional<ArchetypeResult> pass_;
    int passGroupSize_ = 0;
    bool passArmour_ = false;
};

} // namespace vt
