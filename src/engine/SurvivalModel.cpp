#include "engine/SurvivalModel.h"

#include "engine/Accuracy.h"
#include "model/Tables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vt {

namespace {

// Minions or lieutenants feared by a fear aura no longer attack: the sustain
// grows by what they would have dealt. Returns the share of the enemy slow of
// set pieces that still applies (only the unfeared melee enemies are slowed).
double ApplyFeared(BreakdownEntry& cell, double rankCount, double feared, int g, int ratioTotal,
                   double meleeDistance, double procShare) {
    const double n = rankCount * g / ratioTotal;
    const double q = std::min(feared / n, 0.95);
    Blend(cell.Sustain, 1, q);
    Blend(cell.SpecialSustain, 1, q);
    return (meleeDistance * n - feared) / (meleeDistance * n) * procShare;
}

// The base state and the eleven others, in the order they are added.
constexpr DefenceState States[DefenceStateCount] = {
    {2, false, false}, {1, true, false}, {1, false, false}, {2, true, false},
    {3, false, false}, {3, true, false}, {1, false, true},  {1, true, true},
    {2, false, true},  {2, true, true},  {3, false, true},  {3, true, true},
};

// The rates the results show; Moment Of Glory's crash takes its share of the
// fight.
void ShowRates(ArchetypeResult& R, int L) {
    if (IsMomentOfGlory(R.SpecialPower) && R.SpecialHealth != 0) {
        const double u = R.SpecialUptime[1];
        R.HealRateShown[L] = (1 - u) * R.HealRate[L];
        R.RegenRateShown = (1 - u) * R.RegenRate;
        R.HealthLossRateShown = (1 - u) * R.HealthLossRate + u * R.SpecialHealthLossRate;
    } else {
        R.HealRateShown[L] = R.HealRate[L];
        R.RegenRateShown = R.RegenRate;
        R.HealthLossRateShown = R.HealthLossRate;
    }
}

// Blend, skipping the divisions where nobody is affected by nothing: the
// formula then gives every value back unchanged, an infinite one aside, which
// it turns into NaN (inf + 0 * inf).
void BlendSustain(TypeVector& dst, double share, double x) {
    if (share == 0 && !std::signbit(share) && x == 0) {
        for (int t = 0; t < DamageTypeCount; ++t) {
            if (std::isinf(dst[t])) dst[t] = std::numeric_limits<double>::quiet_NaN();
        }
        return;
    }
    Blend(dst, share, x);
}

using StateWeights = std::array<double, DefenceStateCount>;

} // namespace

double StateWeight(const ArchetypeResult& result, const DefenceState& state, int levelDiff) {
    const double o = result.StackOpening[levelDiff];
    const double count = result.StackCount[levelDiff];
    const double f = count - std::trunc(count);
    double w = 0;
    switch (state.Stack) {
    case 1:
        w = o;
        break;
    case 2:
        w = (1 - o) * (1 - f);
        break;
    default:
        w = f * (1 - o);
        break;
    }
    const double uptime = result.SpecialUptime[levelDiff];
    w = state.Special ? w * uptime : w * (1 - uptime);
    w = state.Aura ? w * result.AuraShare : w * (1 - result.AuraShare);
    return w;
}

namespace {

// The defence totals of every type in a state, which all ranks share; types
// with the very same totals and ratios (most of them, as a rule) share one
// factor.
struct DefenceTotals {
    struct Type {
        double Ty;
        std::array<double, PositionTypeCount> Po;
        std::array<double, PositionTypeCount> Ratio;
    };
    std::array<Type, DamageTypeCount> Types;
    std::array<int, DamageTypeCount> Same; // the first type with the same totals
};

DefenceTotals TotalsOf(const Engine& engine, const ArchetypeResult& result, const DefenceState& state,
                       int L) {
    const double count = result.StackCount[L];
    const double k = state.Stack == 1   ? result.StackFirst[L]
                     : state.Stack == 2 ? std::trunc(count)
                                        : std::trunc(count) + 1;
    const DamageRatioSettings& ratios = engine.Ratios;
    DefenceTotals totals;
    for (int t = 0; t < DamageTypeCount; ++t) {
        // Energy Absorption's constant defence counts in every state, as the
        // shown defence has it.
        double Ty = result.TypedDefence[t] + result.ScalingDefence[t] + k * result.StackTypedDefence[L][t];
        if (state.Special) Ty += result.SpecialTypedDefence[t];
        Ty += result.StackBaseDefence[L][t];

        const double position[PositionTypeCount] = {result.MeleeDefence[t], result.RangedDefence[t],
                                                    result.AoEDefence[t]};
        const double stackPosition[PositionTypeCount] = {
            result.StackMeleeDefence[L][t], result.StackRangedDefence[L][t], result.StackAoEDefence[L][t]};
        const double specialPosition[PositionTypeCount] = {
            result.SpecialMeleeDefence[t], result.SpecialRangedDefence[t], result.SpecialAoEDefence[t]};
        DefenceTotals::Type& total = totals.Types[t];
        total.Ty = Ty;
        for (int p = 0; p < PositionTypeCount; ++p) {
            double Po = position[p] + k * stackPosition[p];
            if (state.Special) Po += specialPosition[p];
            total.Po[p] = Po;
        }
        total.Ratio = {ratios.MeleeRatio[t], ratios.RangedRatio[t], ratios.AoERatio[t]};
        int same = 0;
        while (same < t && std::memcmp(&totals.Types[same], &total, sizeof total) != 0) ++same;
        totals.Same[t] = same;
    }
    return totals;
}

TypeFactors FactorsOf(const Engine& engine, int c, const ArchetypeResult& result, const DefenceState& state,
                      int L, int rank, const DefenceTotals& totals, HitChanceCache& chances) {
    const double A = RankDebuffFactor(engine.Model, c, result.ToHitResistFlag, rank);
    const double Da = state.Aura ? A * result.ToHitDebuffAura[L][0] : 0;
    const double Ds = state.Special ? A * result.FearToHitDebuff[L][0] : 0;
    TypeFactors factors{};
    for (int t = 0; t < DamageTypeCount; ++t) {
        if (totals.Same[t] < t) {
            factors[t] = factors[totals.Same[t]];
            continue;
        }
        const DefenceTotals::Type& total = totals.Types[t];
        double factor = 1;
        double lastG = 0;
        double H = 0;
        for (int p = 0; p < PositionTypeCount; ++p) {
            const double G = std::max(total.Ty, total.Po[p]) - Da - Ds;
            // The typed total often decides all three positions alike.
            if (p == 0 || std::bit_cast<std::uint64_t>(G) != std::bit_cast<std::uint64_t>(lastG)) {
                H = chances.Get(rank, L, G);
                lastG = G;
            }
            factor += total.Ratio[p] * (1 / H - 1);
        }
        factors[t] = factor;
    }
    return factors;
}

} // namespace

TypeFactors HitFactors(const Engine& engine, int c, const ArchetypeResult& result, const DefenceState& state,
                       int levelDiff, int rank, HitChanceCache& chances) {
    const DefenceTotals totals = TotalsOf(engine, result, state, levelDiff);
    return FactorsOf(engine, c, result, state, levelDiff, rank, totals, chances);
}

RankFactors HitFactorsOfRanks(const Engine& engine, int c, const ArchetypeResult& result,
                              const DefenceState& state, int levelDiff, HitChanceCache& chances) {
    const DefenceTotals totals = TotalsOf(engine, result, state, levelDiff);
    RankFactors factors;
    for (int rank = 0; rank < RankCount; ++rank)
        factors[rank] = FactorsOf(engine, c, result, state, levelDiff, rank, totals, chances);
    return factors;
}

void AddState(BreakdownEntry& cell, const TypeVector& rated, const DefenceState& state, double w,
              const TypeFactors& factors) {
    if (w == 0) return;
    const TypeVector& src = state.Special ? cell.SpecialSustain : rated;
    for (int t = 0; t < DamageTypeCount; ++t) cell.Weight[t] += w * cell.Sustain[t] / (src[t] * factors[t]);
}

namespace {

StateWeights WeightsOf(const ArchetypeResult& R, int L) {
    StateWeights weights{};
    for (int state = 0; state < DefenceStateCount; ++state) weights[state] = StateWeight(R, States[state], L);
    return weights;
}

// Steps 1 to 7 of a cell: what the character makes good per second, after
// feared enemies, enemy debuffs and resistance.
void ResistedRates(Engine& engine, int c, ArchetypeResult& R, int entry, int g, int L, bool minionsFeared,
                   bool lieutenantsFeared, BreakdownEntry& cell) {
    const ComparisonRecord& comparison = engine.Model.Comparisons[c];

    // 1. What the character makes good per second; Moment Of Glory heals and
    // regenerates nothing while it runs.
    const double S = R.HealRate[L] + R.RegenRate + R.HealthLossRate;
    const bool gloryCrash = IsMomentOfGlory(R.SpecialPower) && R.SpecialHealth != 0;
    for (int t = 0; t < DamageTypeCount; ++t) {
        cell.Sustain[t] = S;
        cell.SpecialSustain[t] = gloryCrash ? R.SpecialHealthLossRate : S;
    }
    cell.Sustain[AverageType] = 0;
    cell.SpecialSustain[AverageType] = 0;

    // 2.
    ShowRates(R, L);

    // 3.
    const double cap = ResistanceCap[entry];

    // 4., 5. Feared minions and lieutenants.
    const double meleeDistance = engine.Ratios.MeleeDistance;
    double procShare = R.EnemyRechargeProcShare;
    if (minionsFeared) {
        procShare = ApplyFeared(cell, comparison.Minion, R.FearedMinions[L], g, comparison.RatioTotal,
                                meleeDistance, R.EnemyRechargeProcShare);
    }
    if (lieutenantsFeared) {
        procShare = ApplyFeared(cell, comparison.Lt, R.FearedLieutenants[L], g, comparison.RatioTotal,
                                meleeDistance, R.EnemyRechargeProcShare);
    }

    // 6. Enemy debuffs: slowed and weakened enemies deal less.
    const double recharge = R.EnemyRechargeDebuff[L][0];
    const double damage = R.EnemyDamageDebuff[L][0];
    const double debuff = -recharge - (recharge + 1) * damage;
    BlendSustain(cell.Sustain, R.EnemiesAffected, debuff);
    BlendSustain(cell.SpecialSustain, R.EnemiesAffected, debuff);
    BlendSustain(cell.Sustain, procShare, -R.EnemyRechargeProc);
    BlendSustain(cell.SpecialSustain, procShare, -R.EnemyRechargeProc);

    // 7. Resistance.
    static constexpr TypeVector none{};
    ResistScale(cell.Sustain, R.Resistance, none, cap);
    ResistScale(cell.SpecialSustain, R.Resistance, R.SpecialResistance[L], cap);
}

// The resisted rates of a rank that no fear aura touches are those of every
// other such rank of the same level difference.
struct UnfearedRates {
    bool Known = false;
    TypeVector Sustain;
    TypeVector SpecialSustain;
};

void EvaluateCell(Engine& engine, int c, const PassState& pass, int entry, int levelDiff, int rank,
                  SurvivalMemo& memo, const StateWeights& weights, UnfearedRates& unfeared) {
    const int L = levelDiff;
    const int variant = pass.Variant;
    const int g = pass.GroupSize;
    const ComparisonRecord& comparison = engine.Model.Comparisons[c];
    ArchetypeResult& R = engine.Results[variant][c][entry];
    BreakdownEntry& cell = engine.Breakdown[variant][c][entry][L][rank];
    const bool minionsFeared = rank == rkMinion && comparison.Minion != 0 && R.FearedMinions[L] != 0;
    const bool lieutenantsFeared = rank == rkLieutenant && comparison.Lt != 0 && R.FearedLieutenants[L] != 0;
    const bool feared = minionsFeared || lieutenantsFeared;
    if (!feared && unfeared.Known) {
        ShowRates(R, L); // step 2
        cell.Sustain = unfeared.Sustain;
        cell.SpecialSustain = unfeared.SpecialSustain;
    } else {
        ResistedRates(engine, c, R, entry, g, L, minionsFeared, lieutenantsFeared, cell);
        if (!feared) unfeared = {true, cell.Sustain, cell.SpecialSustain};
    }

    // 8. Defence: the time-weighted harmonic combination of the sustain in
    // every state. Every non-special state works from the resisted rate.
    if (!pass.ArmourAvailable) return;
    const TypeVector rated = cell.Sustain;
    // A state needed for one rank is needed for every rank of the level
    // difference (the weights are the same): their factors come together.
    const auto factors = [&](int state) -> const TypeFactors& {
        if (const TypeFactors* known = memo.Known(state, L, rank)) return *known;
        memo.Remember(state, L, HitFactorsOfRanks(engine, c, R, States[state], L, memo.Chances));
        return *memo.Known(state, L, rank);
    };
    cell.Weight = {};
    AddState(cell, rated, States[0], 1, factors(0));
    for (int t = 0; t < DamageTypeCount; ++t) cell.Sustain[t] = cell.Sustain[t] / cell.Weight[t];
    for (int t = 0; t < DamageTypeCount; ++t) cell.Weight[t] = weights[0];
    for (int state = 1; state < DefenceStateCount; ++state) {
        if (weights[state] != 0) AddState(cell, rated, States[state], weights[state], factors(state));
    }
    for (int t = 0; t < DamageTypeCount; ++t) cell.Sustain[t] = cell.Sustain[t] / cell.Weight[t];
}

} // namespace

void EvaluateRankLevel(Engine& engine, int c, const PassState& pass, int entry, int levelDiff, int rank,
                       SurvivalMemo& memo) {
    const StateWeights weights = WeightsOf(engine.Working(pass, c, entry), levelDiff);
    UnfearedRates unfeared;
    EvaluateCell(engine, c, pass, entry, levelDiff, rank, memo, weights, unfeared);
}

void EvaluatePass(Engine& engine, int c, const PassState& pass, int entry, SurvivalMemo& memo) {
    ArchetypeResult& R = engine.Working(pass, c, entry);
    if (memo.SameAsLastPass(R, pass.GroupSize, pass.ArmourAvailable)) {
        for (int L = 0; L < LevelDiffCount; ++L) ShowRates(R, L);
        return;
    }
    memo.Use(R, pass.GroupSize);
    for (int L = 0; L < LevelDiffCount; ++L) {
        const StateWeights weights = WeightsOf(R, L);
        UnfearedRates unfeared;
        for (int r = 0; r < RankCount; ++r)
            EvaluateCell(engine, c, pass, entry, L, r, memo, weights, unfeared);
    }
}

} // namespace vt
