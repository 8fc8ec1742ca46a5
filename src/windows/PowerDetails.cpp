#include "windows/PowerDetails.h"

#include "common/NumberText.h"
#include "model/Rounding.h"
#include "model/Tables.h"
#include "model/Workspace.h"

namespace vt {

const OneBased<std::string_view, PowerModeCount> PowerModeNames = {"", "Base", "Enhanced",
                                                                   "Enhancement Uplift", "IO Set Bonuses"};

const std::array<std::string_view, PowerLabelCount> PowerLabelNames = {
    "Accuracy",     "Recharge",       "Duration",      "Activation",     "Regen",        "Heal",
    "Health",       "ToHit",          "Duration2",     "Regen2",         "AccuracyPlus", "RechargePlus",
    "Duration3",    "ToHitPlus",      "Chance",        "EnemyRecharge",  "ResistSmash",  "ResistLethal",
    "ResistEnergy", "ResistNEnergy",  "ResistFire",    "ResistCold",     "ResistToxic",  "ResistPsionic",
    "DefenceSmash", "DefenceLethal",  "DefenceEnergy", "DefenceNEnergy", "DefenceFire",  "DefenceCold",
    "DefenceToxic", "DefencePsionic", "DefenceMelee",  "DefenceRanged",  "DefenceAoE"};

const std::array<int, PowerRowCount> PowerRowHeights = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 28};

namespace {

// What feeds one label: the entry's total (T), the power's set bonus (S), its
// enhancement strength in percent (U), its active bonus (A) and its base or
// enhanced value (V); whether it takes part in the set-bonus views and in the
// uplift view; its unit; and whether its positive values get a "+".
struct LabelSources {
    double T = 0, S = 0, U = 0, A = 0, V = 0;
    bool Io = false;
    bool Uplift = false;
    bool Percent = true;
    bool Plus = false;     // in the base and enhanced views
    bool PowerRow = false; // a "+" in the totals and set-bonus views
};

std::string Number(double rounded) {
    return FormatFloat(rounded == 0 ? 0.0 : rounded);
}

std::string Signed(double value, bool plus) {
    const std::string text = Number(value);
    return plus && value > 0 ? "+" + text : text;
}

PowerLabelView Show(const LabelSources& s, int power, int mode, double multiplier) {
    if (power == 0 || mode == pmIOBonuses) {
        const double x = power == 0 ? s.T : s.S;
        if (x == 0 || !s.Io) return {};
        return {Signed(RoundTo3(x * 100), s.PowerRow) + "%", true};
    }
    if (mode == pmUplift) {
        if (s.U == 0 || !s.Uplift) return {};
        return {Number(RoundTo2(s.U)) + "%", true};
    }
    const double x = s.V + (mode == pmEnhanced ? s.A : 0);
    if (x == 0) return {};
    if (!s.Percent) return {Signed(RoundTo2(x), s.Plus), true};
    const double shown = multiplier != 1 ? x * multiplier : x;
    return {Signed(RoundTo3(shown * 100), s.Plus) + "%", true};
}

bool AnyVisible(const PowerView& view, int first, int count) {
    for (int i = first; i < first + count; ++i)
        if (view.Labels[i].Visible) return true;
    return false;
}

std::string WithCap(std::string caption, int cap) {
    return cap != 0 ? caption + " Max " + std::to_string(cap) : caption;
}

} // namespace

std::string PowerTitle(std::string_view powerName) {
    return "Power - " + std::string(powerName.substr(0, powerName.find('(')));
}

PowerView MakePowerView(const Workspace& ws, int c, int at, int power, int mode) {
    PowerView view;
    if (power < 0 || power > PowerCount) power = 0;
    const BonusTotalsRecord& totals = ws.BonusTotals[c][at];
    const PowerVariants& variants = ws.Powers[c][power];
    const PowerRecord& base = variants[Base];
    const PowerRecord& value = variants[mode == pmEnhanced ? Enhanced : Base];
    const PowerRecord& strength = variants[Strength];
    const PowerRecord& bonus = variants[SetBonus];
    const PowerRecord& active = variants[ActiveBonus];
    const bool ioView = power == 0 || mode == pmIOBonuses;
    const bool perEnemyRegen = base.RegenPV != 0;
    const bool damage = !ioView && (base.VillainDamage != 0 || base.VillainRecharge != 0);
    const bool dpe = !ioView && base.DPV;
    const bool rpe = !ioView && base.RPV && !base.DPV;
    const int playerLevel = ws.Comparisons[c].PlayerLevel;

    std::array<LabelSources, PowerLabelCount> s{};
    s[plAccuracy] = {.U = strength.Accuracy, .V = value.Accuracy, .Uplift = true, .PowerRow = true};
    s[plActivation] = {.V = value.Activation, .Percent = false, .PowerRow = true};
    s[plDuration] = {.T = totals[bpFear],
                     .S = bonus.Fear,
                     .U = strength.Duration,
                     .V = value.Duration * (1 + (playerLevel - base.BaseLevel) * base.LevelIncrease),
                     .Io = true,
                     .Uplift = base.BaseLevel != 0,
                     .Percent = false,
                     .PowerRow = true};
    s[plHeal] = {.T = totals[bpHeal],
                 .S = bonus.Heal,
                 .U = strength.Heal,
                 .V = value.Heal,
                 .Io = true,
                 .Uplift = true,
                 .PowerRow = true};
    s[plRegen] = {.T = totals[bpRegen],
                  .S = bonus.Regen,
                  .U = perEnemyRegen ? strength.RegenPV : strength.Regen,
                  .A = perEnemyRegen ? 0 : active.Regen,
                  .V = perEnemyRegen ? value.RegenPV : value.Regen,
                  .Io = true,
                  .Uplift = true,
                  .Plus = true,
                  .PowerRow = true};
    if (perEnemyRegen) {
        s[plRegen2] = {.A = active.Regen, .Plus = true};
        s[plDuration2] = {.A = active.Duration, .Percent = false};
    }
    s[plHealth] = {.T = totals[bpHealth],
                   .S = bonus.Health,
                   .U = strength.Health,
                   .V = damage ? value.VillainDamage : value.Health,
                   .Io = true,
                   .Uplift = true,
                   .Plus = true,
                   .PowerRow = true};
    s[plRecharge] = {.U = strength.Recharge,
                     .V = damage ? value.VillainRecharge : value.Recharge,
                     .Uplift = true,
                     .Percent = damage,
                     .PowerRow = true};
    s[plRechargePlus] = {.T = totals[bpRechargeIncrease],
                         .S = bonus.RechargeIncrease,
                         .V = value.RechargeIncrease,
                         .Io = true,
                         .Plus = true};
    s[plAccuracyPlus] = {.T = totals[bpAccuracyIncrease],
                         .S = bonus.AccuracyIncrease,
                         .A = active.AccuracyIncrease,
                         .V = value.AccuracyIncrease,
                         .Io = true,
                         .Plus = true};
    s[plToHitPlus] = {.T = totals[bpToHitIncrease],
                      .S = bonus.ToHitIncrease,
                      .A = active.ToHitIncrease,
                      .V = value.ToHitIncrease,
                      .Io = true,
                      .Plus = true};
    s[plToHit] = {.U = strength.ToHitDebuff, .V = value.ToHitDebuff, .Uplift = true, .PowerRow = true};
    s[plEnemyRecharge] = {.A = active.VillainRecharge, .Plus = true};
    s[plChance] = {.A = active.Accuracy};
    for (int t = 0; t < DamageTypeCount; ++t) {
        s[plResist + t] = {.T = dpe ? 0 : totals[bpResistance + t],
                           .S = dpe ? 0 : bonus.Resistance[t],
                           .U = dpe ? strength.DPVDefence[t] : strength.Resistance[t],
                           .A = dpe ? 0 : active.Resistance[t],
                           .V = dpe ? value.DPVDefence[t] : value.Resistance[t],
                           .Io = !dpe,
                           .Uplift = true};
        s[plDefence + t] = {.T = totals[bpDefence + t],
                            .S = bonus.Defence[t],
                            .U = strength.Defence[t],
                            .A = active.Defence[t],
                            .V = value.Defence[t],
                            .Io = true,
                            .Uplift = true};
    }
    for (int p = 0; p < PositionTypeCount; ++p)
        s[plPositionDefence + p] = {.T = totals[bpPositionDefence + p],
                                    .S = bonus.PositionDefence[p],
                                    .U = strength.PositionDefence[p],
                                    .A = active.PositionDefence[p],
                                    .V = value.PositionDefence[p],
                                    .Io = true,
                                    .Uplift = true};
    for (int i = 0; i < PowerLabelCount; ++i)
        view.Labels[i] = Show(s[i], power, mode, base.UnsuppressedMultiplier);

    // Captions.
    if (power == 0) {
        view.Title = "Total IO Set Bonuses for " + std::string(ArchetypeLongNames[at]);
        view.ModeCaption = PowerModeNames[pmIOBonuses];
    } else {
        view.Title = PowerTitle(PowerNames()[power]);
        view.ModeCaption = PowerModeNames[mode];
    }
    view.ModeEnabled = power != 0;
    const bool fear = (!ioView && base.BaseLevel != 0) || (power == 0 && totals[bpFear] != 0);
    view.DurationHeading = fear ? "Fear" : "Duration";
    view.HealthHeading = damage ? "Damage" : "Health";
    if (dpe)
        view.ResistanceOrPV = WithCap("DPE", base.Cap);
    else if (rpe)
        view.ResistanceOrPV = WithCap("RPE", base.Cap);
    else
        view.ResistanceOrPV = "Resistance";
    view.PlayerOrVillain = mode == pmUplift && power != 0 ? "Enhanced" : "Player";
    if (!ioView && mode != pmUplift) {
        const bool onEnemies = base.VillainDamage != 0 || base.VillainRecharge != 0 || base.ToHitDebuff != 0;
        const bool perEnemy = base.DPV || base.RPV || base.HPV || base.RegenPV != 0;
        if (onEnemies)
            view.PlayerOrVillain = WithCap("Enemy", base.Cap);
        else if (perEnemy)
            view.PlayerOrVillain = WithCap("Player", base.Cap);
    }
    view.ChanceLabel = WithCap("Enemy", active.Cap);

    // The note on suppressed values.
    view.Suppressed = power != 0 && base.UnsuppressedMultiplier != 1;
    if (view.Suppressed)
        view.Suppressed2 = "(" + Number(RoundTo2(100 / base.UnsuppressedMultiplier)) + "% of values shown)";

    // Rows.
    auto& rows = view.RowVisible;
    rows[prPower] = AnyVisible(view, plAccuracy, plToHit - plAccuracy + 1);
    rows[prSecond] = AnyVisible(view, plDuration2, 2);
    rows[prAllPowers] = AnyVisible(view, plAccuracyPlus, 4);
    rows[prEnemy] = AnyVisible(view, plChance, 2);
    // The first headings name the columns of all four rows below them.
    rows[prHeader] = rows[prPower] || rows[prSecond] || rows[prAllPowers] || rows[prEnemy];
    rows[prResistance] = AnyVisible(view, plResist, DamageTypeCount);
    rows[prDefence] = AnyVisible(view, plDefence, DamageTypeCount);
    rows[prTypesHeader] = rows[prResistance] || rows[prDefence];
    rows[prPositionDefence] = AnyVisible(view, plPositionDefence, PositionTypeCount);
    rows[prPositionsHeader] = rows[prPositionDefence];
    rows[prNote] = view.Suppressed;

    if (power != 0) {
        view.Description = base.Description;
        view.Accepts = base.Accepts;
    }
    return view;
}

int PowerView::Height(bool expanded) const {
    int height = PowerWindowHeight + (expanded ? PowerExpandHeight : 0);
    for (int r = 0; r < PowerRowCount; ++r)
        if (!RowVisible[r]) height -= PowerRowHeights[r];
    return height;
}

bool PowerWindowState::ChoosePower(bool force) {
    const int power = PowerToShow();
    if (power == ShownPower && !force) return false;
    ShownPower = power;
    return true;
}

bool PowerWindowState::NextMode() {
    if (Locked ? LockedPower == 0 : ShownPower <= 0) return false;
    Mode = Mode % PowerModeCount + 1;
    return true;
}

bool PowerWindowState::SelectMode(int mode) {
    if (mode < pmBase || mode > PowerModeCount || mode == Mode) return false;
    Mode = mode;
    return true;
}

void PowerWindowState::Lock() {
    Locked = true;
    LockedPower = HoverPower;
}

void PowerWindowState::Unlock() {
    Locked = false;
}

void PowerWindowState::PinToggle(int power) {
    if (Locked && LockedPower == power) {
        Locked = false;
        return;
    }
    Locked = true;
    LockedPower = power;
}

} // namespace vt
