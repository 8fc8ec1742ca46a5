#include "engine/SurvivalModel.h"

#include "engine/Accuracy.h"
#include "model/Tables.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

double ResistanceCap(int archetypeClass) {
    switch (archetypeClass) {
    case 1: // Tanker
    case 5: // Brute
        return 0.9;
    case 4: // Kheldian
        return 0.85;
    default:
        return 0.75;
    }
}

// The base state and the eleven others in the order they are added.
constexpr DefenceState BaseState{2, false, false};
constexpr DefenceState OtherStates[] = {
    {1, true, false}, {1, false, false}, {2, true, false}, {3, false, false},
    {3, true, false}, {1, false, true},  {1, true, true},  {2, false, true},
    {2, true, true},  {3, false, true},  {3, true, true},
};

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

double HitFactor(const Engine& engine, int c, const ArchetypeResult& result, const DefenceState& state, int t,
                 int levelDiff, int rank) {
    const int L = levelDiff;
    const double count = result.StackCount[L];
    const double k = state.Stack == 1   ? result.StackFirst[L]
                     : state.Stack == 2 ? std::trunc(count)
                                        : std::trunc(count) + 1;

    const double A = RankDebuffFactor(engine.Model, c, result.ToHitResistFlag, rank);
    const double Da = state.Aura ? A * result.ToHitDebuffAura[L][0] : 0;
    const double Ds = state.Special ? A * result.FearToHitDebuff[L][0] : 0;

    // Energy Absorption's constant defence counts in every state, as the
    // shown defence has it.
    double Ty = result.TypedDefence[t] + result.ScalingDefence[t] + k * result.StackTypedDefence[L][t];
    if (state.Special) Ty += result.SpecialTypedDefence[t];
    Ty += result.StackBaseDefence[L][t];

    const DamageRatioSettings& ratios = engine.Ratios;
    const double ratio[PositionTypeCount] = {ratios.MeleeRatio[t], ratios.RangedRatio[t], ratios.AoERatio[t]};
    const TypeVector* position[PositionTypeCount] = {&result.MeleeDefence, &result.RangedDefence,
                                                     &result.AoEDefence};
    const TypeVector* stackPosition[PositionTypeCount] = {
        &result.StackMeleeDefence[L], &result.StackRangedDefence[L], &result.StackAoEDefence[L]};
    const TypeVector* specialPosition[PositionTypeCount] = {
        &result.SpecialMeleeDefence, &result.SpecialRangedDefence, &result.SpecialAoEDefence};

    double factor = 1;
    for (int p = 0; p < PositionTypeCount; ++p) {
        double Po = (*position[p])[t] + k * (*stackPosition[p])[t];
        if (state.Special) Po += (*specialPosition[p])[t];
        const double G = std::max(Ty, Po) - Da - Ds;
        const double H = EnemyHitChance(engine.Model, c, rank, L, G);
        factor += ratio[p] * (1 / H - 1);
    }
    return factor;
}

void AddState(const Engine& engine, int c, const ArchetypeResult& result, BreakdownEntry& cell,
              const TypeVector& rated, const DefenceState& state, int levelDiff, int rank, double w) {
    if (w == 0) return;
    const TypeVector& src = state.Special ? cell.SpecialSustain : rated;
    for (int t = 0; t < DamageTypeCount; ++t) {
        cell.Weight[t] +=
            w * cell.Sustain[t] / (src[t] * HitFactor(engine, c, result, state, t, levelDiff, rank));
    }
}

void EvaluateRankLevel(Engine& engine, int c, int variant, int entry, int g, int levelDiff, int rank) {
    const int L = levelDiff;
    const ComparisonRecord& comparison = engine.Model.Comparisons[c];
    ArchetypeResult& R = engine.Results[variant][c][entry];
    BreakdownEntry& cell = engine.Breakdown[variant][c][entry][L][rank];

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

    // 2. The rates the results show.
    if (gloryCrash) {
        const double u = R.SpecialUptime[1];
        R.HealRateShown[L] = (1 - u) * R.HealRate[L];
        R.RegenRateShown = (1 - u) * R.RegenRate;
        R.HealthLossRateShown = (1 - u) * R.HealthLossRate + u * R.SpecialHealthLossRate;
    } else {
        R.HealRateShown[L] = R.HealRate[L];
        R.RegenRateShown = R.RegenRate;
        R.HealthLossRateShown = R.HealthLossRate;
    }

    // 3.
    const double cap = ResistanceCap(ArchetypeClass[entry]);

    // 4., 5. Feared minions and lieutenants.
    const double meleeDistance = engine.Ratios.MeleeDistance;
    double procShare = R.EnemyRechargeProcShare;
    if (rank == rkMinion && comparison.Minion != 0 && R.FearedMinions[L] != 0) {
        procShare = ApplyFeared(cell, comparison.Minion, R.FearedMinions[L], g, comparison.RatioTotal,
                                meleeDistance, R.EnemyRechargeProcShare);
    }
    if (rank == rkLieutenant && comparison.Lt != 0 && R.FearedLieutenants[L] != 0) {
        procShare = ApplyFeared(cell, comparison.Lt, R.FearedLieutenants[L], g, comparison.RatioTotal,
                                meleeDistance, R.EnemyRechargeProcShare);
    }

    // 6. Enemy debuffs: slowed and weakened enemies deal less.
    const double recharge = R.EnemyRechargeDebuff[L][0];
    const double damage = R.EnemyDamageDebuff[L][0];
    const double debuff = -recharge - (recharge + 1) * damage;
    Blend(cell.Sustain, R.EnemiesAffected, debuff);
    Blend(cell.SpecialSustain, R.EnemiesAffected, debuff);
    Blend(cell.Sustain, procShare, -R.EnemyRechargeProc);
    Blend(cell.SpecialSustain, procShare, -R.EnemyRechargeProc);

    // 7. Resistance.
    static constexpr TypeVector none{};
    ResistScale(cell.Sustain, R.Resistance, none, cap);
    ResistScale(cell.SpecialSustain, R.Resistance, R.SpecialResistance[L], cap);

    // 8. Defence: the time-weighted harmonic combination of the sustain in
    // every state. Every non-special state works from the resisted rate.
    if (!engine.Pass.ArmourAvailable) return;
    const TypeVector rated = cell.Sustain;
    cell.Weight = {};
    AddState(engine, c, R, cell, rated, BaseState, L, rank, 1);
    for (int t = 0; t < DamageTypeCount; ++t) cell.Sustain[t] = cell.Sustain[t] / cell.Weight[t];
    const double baseWeight = StateWeight(R, BaseState, L);
    for (int t = 0; t < DamageTypeCount; ++t) cell.Weight[t] = baseWeight;
    for (const DefenceState& state : OtherStates) {
        AddState(engine, c, R, cell, rated, state, L, rank, StateWeight(R, state, L));
    }
    for (int t = 0; t < DamageTypeCount; ++t) cell.Sustain[t] = cell.Sustain[t] / cell.Weight[t];
}

} // namespace vt
