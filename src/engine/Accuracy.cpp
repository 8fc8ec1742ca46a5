#include "engine/Accuracy.h"

#include <algorithm>
#include <cmath>

namespace vt {

double Clamp(double x) {
    return std::min(std::max(x, 0.05), 0.95);
}

namespace {

// Misses in a row after which the streakbreaker forces a hit.
int StreakLength(double p) {
    if (p >= 0.9) return 2;
    if (p >= 0.8) return 3;
    if (p >= 0.6) return 4;
    if (p >= 0.4) return 5;
    if (p >= 0.3) return 7;
    if (p >= 0.2) return 9;
    return 100;
}

} // namespace

double StreakbreakerAdjust(const Workspace& ws, int c, double p) {
    if (!ws.Comparisons[c].Streakbreaker) return p;
    const double e = std::pow(1 - p, StreakLength(p)); // n misses in a row
    double f = p;
    for (int i = 0; i < 10; ++i) {
        f = f * e;
        p = p + f;
    }
    return p;
}

double PlayerHitChance(const Workspace& ws, int c, int entry, int levelDiff, double accuracy) {
    const BonusTotalsRecord& bonus = ws.BonusTotals[c][entry];
    const double toHit = Clamp(ws.AccuracyTable[c][arPlayerToHit][levelDiff] + bonus[bpToHitIncrease] +
                               bonus[BonusActive + bpToHitIncrease]);
    return StreakbreakerAdjust(ws, c, Clamp(accuracy * toHit));
}

double EnemyBaseHitChance(const Workspace& ws, int c, int rank, int levelDiff, double defence) {
    const double base = ws.AccuracyTable[c][rank][levelDiff];
    return ws.Comparisons[c].ScaledDefence ? Clamp(base / 0.5 * Clamp(0.5 - defence)) : Clamp(base - defence);
}

double EnemyHitChance(const Workspace& ws, int c, int rank, int levelDiff, double defence) {
    return StreakbreakerAdjust(ws, c, EnemyBaseHitChance(ws, c, rank, levelDiff, defence));
}

double FearCoverage(double interval, double duration, double hit) {
    if (duration == 0) return 0;
    const double n = std::trunc(interval / duration);
    double caught = 0;
    for (double k = 1; k <= n; ++k) {
        const double term = std::pow(1 - hit, k - 1) * hit;
        // The terms shrink geometrically: once one no longer changes the
        // sum, none after it will.
        if (!(term > 0) || caught + term == caught) break;
        caught += term;
    }
    return std::min((interval - std::trunc(duration) * n) / interval * std::pow(1 - hit, n) * hit + caught,
                    1.0);
}

double DebuffEffectiveness(const Workspace& ws, int c, int levelDiff) {
    return ws.AccuracyTable[c][arChillingEmbrace][levelDiff];
}

double RankDebuffFactor(const Workspace& ws, int c, bool toHitResistFlag, int rank) {
    if (ws.Comparisons[c].ToHitResist && toHitResistFlag) return 1 - 0.1 * rank;
    return 1.0;
}

} // namespace vt
