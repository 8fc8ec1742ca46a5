#include "model/EnhancePowers.h"

#include "model/BuildPositions.h"
#include "model/EnhanceValues.h"
#include "model/SetBonuses.h"
#include "model/Workspace.h"

#include <array>

namespace vt {

namespace {

struct SpeedPower {
    int Entry;
    int Column;
    int Position;
};

// Archetype powers whose recharge bonus speeds up every other power of the entry.
constexpr std::array<SpeedPower, 4> SpeedPowers{{{2, 1, 8}, {9, 2, 5}, {19, 2, 5}, {22, 2, 6}}};

// Totals that enter other powers' enhanced values; a single edit that changes
// one of them needs the whole comparison recomputed.
constexpr std::array<int, 6> SharedTotals{bpHeal,
                                          bpRechargeIncrease,
                                          BonusActive + bpRechargeIncrease,
                                          bpAccuracyIncrease,
                                          BonusActive + bpAccuracyIncrease,
                                          bpFear};

double EnhancedRecharge(const Workspace& ws, int c, int a, int column, int position, double base, double t) {
    const PowerVariants& power = ws.Powers[c][ws.Build[c][a][column][position].PowerIndex];
    const PowerRecord& own = power[Base];
    const double h = own.RechargeEnhanceable ? GlobalRecharge(ws, c, a) : 0.0;
    const double e = 1 + t + h;

    double value;
    const BuildSlotRecord& hastenSlot = ws.Build[c][a][HastenColumn][HastenPosition];
    if (a <= MainArchetypeCount && column == HastenColumn && position == HastenPosition) {
        // Hasten's own recharge: its bonus applies to itself while it runs.
        const double d = own.Duration;
        const double r = power[Enhanced].RechargeIncrease;
        value = d + (base - d * (e + r)) / e;
    } else if (PowerAt(hastenSlot) != 0 && hastenSlot.Active) {
        const PowerVariants& hasten = ws.Powers[c][hastenSlot.PowerIndex];
        const double o = hasten[Base].Duration / hasten[Enhanced].Recharge; // share of time it runs
        value = base * o / (e + hasten[Base].RechargeIncrease) + base * (1 - o) / e;
    } else {
        value = base / e;
    }

    // A power that does not stack is not used again before its effect ends.
    const double wait = own.Duration - own.Activation - ws.Comparisons[c].Hesitation;
    if (!own.Stack && own.Duration != 0 && wait > value) value = wait;
    return value;
}

// The enhanced value of an attribute from the summed strength t of its class.
EnhancedValue ValueFromStrength(const Workspace& ws, int c, int a, int column, int position, int enhClass,
                                double t, double base, double part) {
    const BuildSlotRecord& slot = ws.Build[c][a][column][position];
    EnhancedValue result;
    if (enhClass == ecRECRED) {
        if (!ws.Powers[c][slot.PowerIndex][Base].RechargeEnhanceable) t = 0;
        result.Strength = 100 * t;
        result.Value = EnhancedRecharge(ws, c, a, column, position, base, t);
        return result;
    }
    const BonusTotalsRecord& totals = ws.BonusTotals[c][a];
    result.Strength = 100 * t;
    result.Value = enhClass == ecACC ? base * (1 + t) : base + part * t;
    // Set bonuses raise the value but are not part of the strength.
    if (enhClass == ecHEAL) result.Value += base * totals[bpHeal];
    if (enhClass == ecFEAR) result.Value += base * totals[bpFear];
    if (enhClass == ecACC) result.Value += base * totals[bpAccuracyIncrease];
    return result;
}

// One build position being enhanced. The slots' strength of a class is the same
// for every attribute of that class, so it is summed once per class.
struct PositionJob {
    const Workspace& ws;
    int c, a, column, position;
    PowerVariants& power;
    std::array<double, EnhRegen + 1> strength{};

    EnhancedValue Value(int enhClass, double base, double part) const {
        return ValueFromStrength(ws, c, a, column, position, enhClass, strength[enhClass], base, part);
    }
    void Apply(int enhClass, double PowerRecord::*field, double PowerRecord::*partField) {
        const EnhancedValue v = Value(enhClass, power[Base].*field, power[Base].*partField);
        power[Enhanced].*field = v.Value;
        power[Strength].*field = v.Strength;
    }
    template <std::size_t N> void ApplyEach(int enhClass, std::array<double, N> PowerRecord::*field) {
        for (std::size_t i = 0; i < N; ++i) {
            const double value = (power[Base].*field)[i];
            const EnhancedValue v = Value(enhClass, value, value);
            (power[Enhanced].*field)[i] = v.Value;
            (power[Strength].*field)[i] = v.Strength;
        }
    }
};

void EnhanceOne(Workspace& ws, int c, int a, int column, int position) {
    const BuildSlotRecord& slot = ws.Build[c][a][column][position];
    const int p = PowerAt(slot);
    if (p == 0) return;
    PositionJob job{ws, c, a, column, position, ws.Powers[c][p]};
    for (int enhClass = ecACC; enhClass <= EnhRegen; ++enhClass)
        job.strength[enhClass] = SlottedStrength(ws, c, slot, enhClass);
    PowerVariants& power = job.power;
    power[Enhanced] = power[Base];
    power[Strength] = BlankPower;

    using P = PowerRecord;
    job.Apply(ecRECRED, &P::Recharge, &P::Recharge);
    job.Apply(EnhRegen, &P::Regen, &P::RegenEnhanceable);
    job.Apply(ecHEAL, &P::Heal, &P::Heal);
    job.Apply(EnhRegen, &P::RegenPV, &P::RegenPV);
    job.Apply(EnhRegen, &P::Health, &P::HealthEnhanceable);
    job.Apply(ecACC, &P::Accuracy, &P::Accuracy);
    job.Apply(ecTOHITDEBUFF, &P::ToHitDebuff, &P::ToHitDebuff);
    job.Apply(ecFEAR, &P::Duration, &P::Duration);
    if (power[Base].DefenceEnhanceable) {
        job.ApplyEach(ecDEFBUF, &P::DPVDefence);
        job.ApplyEach(ecDEFBUF, &P::Defence);
        job.ApplyEach(ecDEFBUF, &P::PositionDefence);
    }
    if (power[Base].ResistanceEnhanceable) job.ApplyEach(ecDAMRES, &P::Resistance);
}

void RefreshSetBonuses(Workspace& ws, int c, int a) {
    for (int column = 1; column <= ColumnCount; ++column)
        for (int position = 1; position <= PositionCount; ++position)
            CalculateIOBonus(ws, c, a, column, position);
    TotalIOBonuses(ws, c, a);
}

} // namespace

double GlobalRecharge(const Workspace& ws, int c, int a) {
    if (!IsBuildPosition(c, a, 1, 1)) return 0.0;
    double h = 0;
    for (const SpeedPower& speed : SpeedPowers) {
        if (speed.Entry != a) continue;
        const BuildSlotRecord& slot = ws.Build[c][a][speed.Column][speed.Position];
        if (PowerAt(slot) != 0 && slot.Active) h = ws.Powers[c][slot.PowerIndex][Base].RechargeIncrease;
    }
    const BonusTotalsRecord& totals = ws.BonusTotals[c][a];
    h += totals[bpRechargeIncrease];
    h += totals[BonusActive + bpRechargeIncrease];
    return h;
}

EnhancedValue EnhValue(const Workspace& ws, int c, int a, int column, int position, int enhClass, double base,
                       double part) {
    if (!IsBuildPosition(c, a, column, position)) return {};
    const BuildSlotRecord& slot = ws.Build[c][a][column][position];
    if (PowerAt(slot) == 0) return {};
    const double t = SlottedStrength(ws, c, slot, enhClass);
    return ValueFromStrength(ws, c, a, column, position, enhClass, t, base, part);
}

void EnhancePower(Workspace& ws, int c, int a, int column, int position, bool singleEdit) {
    if (!IsBuildPosition(c, a, column, position)) return;
    const int p = PowerAt(ws.Build[c][a][column][position]);
    if (p == 0) return;
    if (singleEdit) {
        if (ws.Powers[c][p][Base].RechargeIncrease != 0) {
            EnhancePowers(ws, c);
            return;
        }
        const BonusTotalsRecord& totals = ws.BonusTotals[c][a];
        std::array<double, SharedTotals.size()> before{};
        for (std::size_t i = 0; i < SharedTotals.size(); ++i) before[i] = totals[SharedTotals[i]];
        CalculateIOBonus(ws, c, a, column, position);
        TotalIOBonuses(ws, c, a);
        for (std::size_t i = 0; i < SharedTotals.size(); ++i) {
            if (totals[SharedTotals[i]] != before[i]) {
                EnhancePowers(ws, c);
                return;
            }
        }
    }
    EnhanceOne(ws, c, a, column, position);
}

void EnhancePowers(Workspace& ws, int c) {
    if (c < 1 || c > SlotCount) return;
    for (int a = 1; a <= ArchetypeCount; ++a) {
        RefreshSetBonuses(ws, c, a);
        // Every other power's recharge reads Hasten's enhanced recharge.
        EnhanceOne(ws, c, a, HastenColumn, HastenPosition);
        for (int column = 1; column <= ColumnCount; ++column)
            for (int position = 1; position <= PositionCount; ++position)
                EnhanceOne(ws, c, a, column, position);
    }
}

} // namespace vt
