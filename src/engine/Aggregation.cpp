#include "engine/Aggregation.h"

namespace vt {

namespace {

constexpr double RankWeight[RankCount] = {1, 2.25, 4.5, 13.5};

int RankCountOf(const ComparisonRecord& comparison, int rank) {
    switch (rank) {
    case rkMinion:
        return comparison.Minion;
    case rkLieutenant:
        return comparison.Lt;
    case rkBoss:
        return comparison.Boss;
    default:
        return comparison.AV;
    }
}

double SplitAverage(const TypeVector& v, const TypedValues& split) {
    double sum = 0;
    for (int t = 0; t < DamageTypeCount; ++t) sum += v[t] * split[t];
    return sum;
}

} // namespace

bool CycleMode(const ComparisonRecord& comparison, int entry) {
    return comparison.CycleGroups && entry <= MainArchetypeCount && comparison.ResultType != rtAlpha;
}

double RankWeightTotal(const ComparisonRecord& comparison) {
    const double total =
        comparison.Minion + 2.25 * comparison.Lt + 4.5 * comparison.Boss + 13.5 * comparison.AV;
    return total == 0 ? 1 : total;
}

double RankShare(const ComparisonRecord& comparison, int rank) {
    return RankCountOf(comparison, rank) * RankWeight[rank] / RankWeightTotal(comparison);
}

void AggregateEntry(Engine& engine, int c, int entry) {
    const ComparisonRecord& comparison = engine.Model.Comparisons[c];
    const DamageRatioSettings& ratios = engine.Ratios;
    if (CycleMode(comparison, entry)) engine.Results[1][c][entry] = engine.Results[2][c][entry];
    ArchetypeResult& R = engine.Results[1][c][entry];
    EntryBreakdown& breakdown = engine.Breakdown[1][c][entry];

    for (int L = 0; L < LevelDiffCount; ++L) {
        TypeVector& weighted = breakdown[L][RankCount].Sustain;
        weighted = {};
        for (int r = 0; r < RankCount; ++r) {
            TypeVector& S = breakdown[L][r].Sustain;
            const double share = RankShare(comparison, r);
            S[AverageType] = SplitAverage(S, ratios.DamageSplit);
            for (int t = 0; t < DamageTypeCount; ++t) R.Sustainable[t] += S[t] * ratios.LevelRatio[L] * share;
            for (int t = 0; t < DamageTypeCount; ++t) weighted[t] += share * S[t];
        }
        weighted[AverageType] = SplitAverage(weighted, ratios.DamageSplit);
    }
    R.Sustainable[AverageType] = SplitAverage(R.Sustainable, ratios.DamageSplit);
}

} // namespace vt
