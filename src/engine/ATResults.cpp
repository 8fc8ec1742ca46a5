#include "engine/ATResults.h"

#include "model/BuildPositions.h"

#include "engine/Accuracy.h"
#include "engine/Aggregation.h"
#include "engine/HealthBudget.h"
#include "engine/ScanMemo.h"
#include "engine/SurvivalModel.h"
#include "engine/Timeline.h"
#include "model/Tables.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

constexpr int MaxGroupCycle = 99; // the largest group size the scenario box offers

TypedValues BonusTyped(const BonusTotalsRecord& totals, int start) {
    TypedValues values{};
    for (int t = 0; t < DamageTypeCount; ++t) values[t] = totals[start + t];
    return values;
}

// One pass of one entry: the support merge, the power scan and the shown
// defences, working on the pass's record.
class EntryPass {
  public:
    EntryPass(Engine& engine, EntryWork& work, int c, int entry, ScanMemo& memo)
        : engine_(engine), work_(work), memo_(memo), ws_(engine.Model), c_(c), entry_(entry),
          class_(ArchetypeClass[entry]), comparison_(engine.Model.Comparisons[c]),
          R_(engine.Working(work.Pass, c, entry)), alpha_(comparison_.ResultType == rtAlpha),
          groupSize_(work.Pass.GroupSize), meleeTargets_(groupSize_ * engine.Ratios.MeleeDistance) {}

    void MergeSupport();
    bool ArmourAvailable() const;
    // Whether anything scanned so far depends on the group size of the pass.
    bool ReadsGroupSize() const { return readsGroupSize_; }
    void ScanPowers();
    void ShownDefences();

  private:
    // The group size g of the pass and the enemies in melee reach, g times the
    // melee distance; reading either marks the pass as depending on g.
    int G() const {
        readsGroupSize_ = true;
        return groupSize_;
    }
    double MeleeTargets() const {
        readsGroupSize_ = true;
        return meleeTargets_;
    }
    double Cycle(const PowerRecord& enhanced) const {
        return enhanced.Recharge + enhanced.Activation + comparison_.Hesitation;
    }
    double Hit(int L, double accuracy) const { return memo_.PlayerHitChance(L, accuracy); }
    double DebuffEff(int L) const { return DebuffEffectiveness(ws_, c_, L); }
    bool Counts(const BuildSlotRecord& slot) const;
    // A free heal entry (index 1..15), or 0 when the table is full.
    int NewHealEntry();
    // A free timed regeneration block (1..9), or nullptr when all are taken.
    RestRow* NewTimedRegen();
    double StackOpening(double cycle, double duration) const;

    void ScanPower(int column, int position, int p, bool restPower);
    void AddHeal(int p, const PowerRecord& B, const PowerRecord& E);
    void AddFearAura(int p, const PowerRecord& B, const PowerRecord& E);
    void AddResistance(int p, const PowerRecord& B, const PowerRecord& E);
    void AddRegeneration(const PowerRecord& B, const PowerRecord& E, bool restPower);
    void AddActiveRegeneration(const PowerRecord& E, const PowerRecord& AB, bool restPower);

    const Engine& engine_;
    EntryWork& work_;
    ScanMemo& memo_;
    const Workspace& ws_;
    const int c_;
    const int entry_;
    const int class_;
    const ComparisonRecord& comparison_;
    ArchetypeResult& R_;
    const bool alpha_;
    const int groupSize_;
    const double meleeTargets_;
    mutable bool readsGroupSize_ = false;
    int timedRegenCount_ = 1; // o
};

int EntryPass::NewHealEntry() {
    HealTableRecord& table = work_.Heals;
    if (table.Count >= MaxHealEntries) return 0;
    return ++table.Count;
}

RestRow* EntryPass::NewTimedRegen() {
    if (timedRegenCount_ >= TimedRegenBlocks) return nullptr;
    return &R_.TimedRegen[timedRegenCount_++];
}

void EntryPass::MergeSupport() {
    for (int k = MainArchetypeCount + 1; k <= ArchetypeCount; ++k) {
        if (!TakesSupport(engine_, entry_, k)) continue;
        const ArchetypeResult& S = engine_.Results[1][c_][k];
        Add(R_.Resistance, S.Resistance);
        Add(R_.TypedDefence, S.TypedDefence);
        Add(R_.MeleeDefence, S.MeleeDefence);
        Add(R_.RangedDefence, S.RangedDefence);
        Add(R_.AoEDefence, S.AoEDefence);
        R_.Regeneration += S.Regeneration;
        for (int n = 1; n < TimedRegenBlocks; ++n) {
            if (S.TimedRegen[n][0] == 0) continue;
            if (RestRow* block = NewTimedRegen()) *block = S.TimedRegen[n];
        }
        R_.SupportHealthUptime = S.TimedHealthUptime;
        R_.SupportHealthBonus = S.TimedHealthBonus;

        const double divisor = ws_.HealthTable[c_][class_][MaxPlayerLevel];
        const double ratio =
            divisor == 0 ? 1.0 : ws_.HealthTable[c_][ArchetypeClass[k]][MaxPlayerLevel] / divisor;
        const HealTableRecord& heals = engine_.Heals[c_][k];
        for (int j = 1; j <= heals.Count; ++j) {
            const int m = NewHealEntry();
            if (m == 0) break;
            for (int L = 0; L < LevelDiffCount; ++L) {
                HealEntry entry = heals.Rows[L][j];
                entry.Amount = entry.Amount * ratio;
                work_.Heals.Rows[L][m] = entry;
            }
        }
    }
}

bool EntryPass::ArmourAvailable() const {
    return EntryPresent(ws_, c_, entry_);
}

bool EntryPass::Counts(const BuildSlotRecord& slot) const {
    if (slot.PowerKey <= 0 || slot.PowerKey > PowerKeyCount) return false;
    if (slot.PowerIndex <= 0 || slot.PowerIndex > PowerCount || !slot.Active) return false;
    const PowerRecord& base = ws_.Powers[c_][slot.PowerIndex][Base];
    return !base.Unavailable && base.Apply && AvailableLevel[slot.PowerKey] <= comparison_.PlayerLevel &&
           work_.Pass.ArmourAvailable;
}

void EntryPass::ScanPowers() {
    const auto& build = ws_.Build[c_][entry_];
    for (int position = 1; position <= PositionCount; ++position) {
        for (int column = 1; column <= ColumnCount; ++column) {
            const BuildSlotRecord& slot = build[column][position];
            if (Counts(slot)) ScanPower(column, position, slot.PowerIndex, slot.PowerKey == RestPowerKey);
        }
    }
}

double EntryPass::StackOpening(double cycle, double duration) const {
    const int nF = work_.Pass.Fights;
    double opening = cycle / work_.Pass.FightLength;
    if (nF > 1 && comparison_.Rest < duration) {
        opening = ((comparison_.Rest / duration) * (nF - 1) + 1) * opening / nF;
    }
    return std::min(opening, 1.0);
}

void EntryPass::AddHeal(int p, const PowerRecord& B, const PowerRecord& E) {
    const int m = NewHealEntry();
    if (m == 0) return;
    const double cycle = Cycle(E);
    for (int L = 0; L < LevelDiffCount; ++L) {
        HealEntry& heal = work_.Heals.Rows[L][m];
        heal = HealEntry{};
        heal.Cycle = cycle;
        heal.HealthBonusDuration = E.Health != 0 ? E.Duration : 0;
        if (E.Accuracy != 0) {
            heal.Amount = Hit(L, E.Accuracy) * E.Heal;
            heal.NeedsEnemies = 1;
        } else {
            heal.Amount = E.Heal;
            heal.NeedsEnemies = 0;
        }
        if (B.HPV && p != StygianCircle) heal.Amount *= LimitTo(MeleeTargets(), E.Cap);
        if (p == StygianCircle) {
            const double mix =
                comparison_.Minion + 1.5 * comparison_.Lt + 2 * comparison_.Boss + 2.5 * comparison_.AV;
            heal.Amount = LimitTo(MeleeTargets() * comparison_.Defeated / 100, E.Cap) * heal.Amount * mix /
                          comparison_.RatioTotal;
            heal.NeedsEnemies = 1;
        }
    }
}

void EntryPass::AddFearAura(int p, const PowerRecord& B, const PowerRecord& E) {
    const double ratioTotal = comparison_.RatioTotal == 0 ? 1 : comparison_.RatioTotal;
    const double cap = E.Cap;
    for (int L = 0; L < LevelDiffCount; ++L) {
        const double dur =
            (E.Duration + (comparison_.PlayerLevel - E.BaseLevel) * E.Duration * E.LevelIncrease) *
            DebuffEff(L);
        const double T = B.Recharge; // the pulse interval is not enhanced
        const double h = Hit(L, E.Accuracy);
        const double coverage = memo_.FearCoverage(T, dur, h);
        R_.FearCoverage[L] = coverage;

        const auto feared = [&](int rankCount) {
            const double w = rankCount / ratioTotal;
            if (MeleeTargets() <= cap || cap == 0) return MeleeTargets() * coverage * w;
            return MeleeTargets() * coverage * cap / G() * w;
        };
        R_.FearedMinions[L] = feared(comparison_.Minion);
        if (p == CloakOfFearBrute) R_.FearedLieutenants[L] = feared(comparison_.Lt);
        const double undisturbed = 1 - comparison_.Disturbed / 100.0;
        R_.FearedMinions[L] *= undisturbed;
        R_.FearedLieutenants[L] *= undisturbed;

        R_.SpecialUptime[L] = std::max(0.0, LimitTo(MeleeTargets() * coverage, cap) - R_.FearedMinions[L] -
                                                R_.FearedLieutenants[L]) /
                              (G() - R_.FearedMinions[L] - R_.FearedLieutenants[L]);
        AddScalar(R_.FearToHitDebuff[L], E.ToHitDebuff * DebuffEff(L));
    }
    R_.ToHitResistFlag = E.ToHitResist;
}

void EntryPass::AddResistance(int p, const PowerRecord& B, const PowerRecord& E) {
    if (IsScalingPower(p)) {
        AddScaled(R_.ScaledResistance, E.Resistance, 1);
    } else if (IsSpecialPower(p)) {
        for (int L = 0; L < LevelDiffCount; ++L) {
            const double f =
                p == Eclipse && !alpha_ ? Hit(L, E.Accuracy) * LimitTo(MeleeTargets(), E.Cap) : 1;
            AddScaled(R_.SpecialResistance[L], E.Resistance, f);
        }
    } else if (B.Duration != 0) {
        const bool always = E.Health == 0 && E.Heal != 0;
        AddScaled(R_.Resistance, E.Resistance, memo_.BuffUptime(always, Cycle(E), E.Duration).Share);
    } else if (p == CosmicBalance || p == DarkSustenance) {
        AddScaled(R_.Resistance, E.Resistance, comparison_.KheldianBuff);
    } else {
        AddScaled(R_.Resistance, E.Resistance, 1);
    }
}

void EntryPass::AddRegeneration(const PowerRecord& B, const PowerRecord& E, bool restPower) {
    if (E.Regen == 0) return;
    if (restPower) {
        R_.TimedRegen[0] = RestTimeline(engine_, c_, Cycle(E));
        R_.TimedRegen[0][0] = E.Regen;
    } else if (B.Duration != 0) {
        const BuffUse use = memo_.BuffUptime(false, Cycle(E), E.Duration);
        R_.Regeneration += use.Share * E.Regen;
        if (RestRow* block = NewTimedRegen()) {
            *block = use.Rests;
            (*block)[0] = E.Regen;
        }
    } else {
        R_.Regeneration += E.Regen;
        R_.PermanentRegeneration += E.Regen;
    }
}

void EntryPass::AddActiveRegeneration(const PowerRecord& E, const PowerRecord& AB, bool restPower) {
    if (AB.Regen == 0 || SupportEntry[entry_] || alpha_) return;
    const double cycle = Cycle(E);
    if (restPower) {
        RestRow* block = NewTimedRegen();
        if (!block) return;
        const int nF = work_.Pass.Fights;
        for (int i = 1; i <= std::min(nF - 1, MaxFights); ++i) {
            (*block)[i] = std::min(R_.TimedRegen[0][i], AB.Duration);
        }
        (*block)[0] = AB.Regen;
    } else if (AB.Duration != 0 && E.Recharge != 0 && AB.Duration < cycle) {
        const BuffUse use = memo_.BuffUptime(false, cycle, AB.Duration);
        R_.Regeneration += use.Share * AB.Regen;
        if (RestRow* block = NewTimedRegen()) {
            *block = use.Rests;
            (*block)[0] = AB.Regen;
        }
    } else {
        R_.Regeneration += AB.Regen;
        if (E.Accuracy == 0) R_.PermanentRegeneration += AB.Regen;
    }
}

void EntryPass::ScanPower(int column, int position, int p, bool restPower) {
    const PowerVariants& variants = ws_.Powers[c_][p];
    const PowerRecord& B = variants[Base];
    const PowerRecord& E = variants[Enhanced];
    const PowerRecord& AB = variants[ActiveBonus];
    const bool special = IsSpecialPower(p);
    const double cycle = Cycle(E);

    if (E.Heal != 0 && !special && !alpha_) AddHeal(p, B, E);
    if (IsFearAura(p) && !alpha_) AddFearAura(p, B, E);
    if (E.ToHitDebuff != 0 && !IsFearAura(p) && !alpha_) {
        for (int L = 0; L < LevelDiffCount; ++L)
            AddScalar(R_.ToHitDebuffAura[L], E.ToHitDebuff * DebuffEff(L));
        R_.AuraShare = LimitTo(MeleeTargets(), E.Cap) / G();
        R_.ToHitResistFlag = E.ToHitResist;
    }
    const bool stackPosition = IsStackPosition(class_, column, position);
    if (stackPosition && !alpha_) {
        for (int L = 0; L < LevelDiffCount; ++L) {
            const double h = Hit(L, E.Accuracy);
            R_.StackCount[L] = h * E.Duration / cycle;
            R_.StackOpening[L] = StackOpening(cycle, E.Duration);
            R_.StackFirst[L] = h;
            AddScaled(R_.StackTypedDefence[L], E.Defence, 1);
            AddScalar(R_.StackMeleeDefence[L], E.PositionDefence[ptMelee]);
            AddScalar(R_.StackRangedDefence[L], E.PositionDefence[ptRanged]);
            AddScalar(R_.StackAoEDefence[L], E.PositionDefence[ptAoE]);
        }
    }
    AddResistance(p, B, E);

    // Defence of click powers counts at full value, without uptime.
    if (special) {
        AddScaled(R_.SpecialTypedDefence, E.Defence, 1);
        AddScalar(R_.SpecialMeleeDefence, E.PositionDefence[ptMelee]);
        AddScalar(R_.SpecialRangedDefence, E.PositionDefence[ptRanged]);
        AddScalar(R_.SpecialAoEDefence, E.PositionDefence[ptAoE]);
    } else if (p != EnergyAbsorption && !IsInvincibility(p) && !stackPosition) {
        AddScaled(R_.TypedDefence, E.Defence, 1);
        AddScalar(R_.MeleeDefence, E.PositionDefence[ptMelee]);
        AddScalar(R_.RangedDefence, E.PositionDefence[ptRanged]);
        AddScalar(R_.AoEDefence, E.PositionDefence[ptAoE]);
    }
    if (IsInvincibility(p) && !alpha_) {
        AddScaled(R_.ScalingDefence, E.DPVDefence, LimitTo(MeleeTargets(), E.Cap));
        AddScaled(R_.ScalingDefence, E.Defence, 1);
    }
    if (p == EnergyAbsorption && !alpha_) {
        for (int L = 0; L < LevelDiffCount; ++L) {
            R_.StackCount[L] = E.Duration / cycle;
            R_.StackOpening[L] = StackOpening(cycle, E.Duration);
            R_.StackFirst[L] = 1;
            AddScaled(R_.StackTypedDefence[L], E.DPVDefence, LimitTo(MeleeTargets(), E.Cap));
            AddScaled(R_.StackBaseDefence[L], E.Defence, 1);
        }
    }
    if ((E.VillainDamage != 0 || E.VillainRecharge != 0) && !alpha_) {
        for (int L = 0; L < LevelDiffCount; ++L) {
            AddScalar(R_.EnemyDamageDebuff[L], E.VillainDamage * DebuffEff(L));
            AddScalar(R_.EnemyRechargeDebuff[L], E.VillainRecharge * DebuffEff(L));
        }
        R_.EnemiesAffected = LimitTo(MeleeTargets(), E.Cap) / G();
    }
    AddRegeneration(B, E, restPower);
    if (E.RegenPV != 0 && !alpha_) R_.Regeneration += LimitTo(MeleeTargets(), E.Cap) * E.RegenPV;
    AddActiveRegeneration(E, AB, restPower);

    if (special) {
        R_.SpecialPower = p;
        const double uptime = memo_.BuffUptime(false, cycle, E.Duration).Share;
        R_.SpecialUptime.fill(uptime);
        if (IsMomentOfGlory(p)) R_.SpecialLongUptime = memo_.BuffUptime(false, cycle, E.Duration + 15).Share;
        if (!IsOverload(p)) R_.SpecialHealth = E.Health;
        R_.SpecialCycle = cycle;
        R_.SpecialDuration = E.Duration;
    }
    if (E.Health != 0 && (!special || IsOverload(p))) {
        if (B.Duration != 0) {
            R_.TimedHealthBonus = E.Health;
            R_.TimedHealthUptime = memo_.BuffUptime(false, cycle, E.Duration).Share;
        } else {
            R_.HealthBonus += E.Health;
        }
    }
}

void EntryPass::ShownDefences() {
    const BonusTotalsRecord& totals = ws_.BonusTotals[c_][entry_];
    for (const int block : {0, BonusActive}) {
        AddScaled(R_.TypedDefence, BonusTyped(totals, block + bpDefence), 1);
        AddScalar(R_.MeleeDefence, totals[block + bpPositionDefence + ptMelee]);
        AddScalar(R_.RangedDefence, totals[block + bpPositionDefence + ptRanged]);
        AddScalar(R_.AoEDefence, totals[block + bpPositionDefence + ptAoE]);
    }
    AddScaled(R_.Resistance, BonusTyped(totals, bpResistance), 1);
    AddScaled(R_.Resistance, BonusTyped(totals, BonusActive + bpResistance), 1);

    MaxScaled(R_.DefenceMelee, R_.TypedDefence, R_.MeleeDefence, 1);
    MaxScaled(R_.DefenceRanged, R_.TypedDefence, R_.RangedDefence, 1);
    MaxScaled(R_.DefenceAoE, R_.TypedDefence, R_.AoEDefence, 1);
    MaxScaled(R_.SpecialDefence, R_.SpecialTypedDefence, R_.SpecialMeleeDefence, 1);
    for (int L = 0; L < LevelDiffCount; ++L) {
        const double s = R_.StackCount[L];
        const double k = std::trunc(s);
        const double f = s - k;
        const double o = R_.StackOpening[L];
        const double x = ((k + 1) * f + k * (1 - f)) * (1 - o) + o * R_.StackFirst[L];
        MaxScaled(R_.StackDefence[L], R_.StackTypedDefence[L], R_.StackMeleeDefence[L], x);
        Add(R_.StackDefence[L], R_.StackBaseDefence[L]);
    }
}

// Breakdown[1] gathers the passes of a cycled group, each weighted by its
// group size: a group is fought at every size from full down to one enemy.
void AccumulatePass(Engine& engine, int c, int entry, int g, int groupSize) {
    const double w = g / (groupSize * (groupSize + 1) / 2.0);
    const EntryBreakdown& pass = engine.Breakdown[2][c][entry];
    EntryBreakdown& total = engine.Breakdown[1][c][entry];
    for (int L = 0; L < LevelDiffCount; ++L) {
        for (int r = 0; r < RankCount; ++r) {
            for (int t = 0; t < DamageTypeCount; ++t) {
                const double part = w * pass[L][r].Sustain[t];
                if (g == 1) {
                    total[L][r].Sustain[t] = part;
                } else {
                    total[L][r].Sustain[t] += part;
                }
            }
        }
    }
}

} // namespace

bool TakesSupport(const Engine& engine, int entry, int k) {
    return engine.ShareSupport || ArchetypeSide[entry] == ArchetypeSide[k];
}

void ATResults(Engine& engine, int c, int entry) {
    const ComparisonRecord& comparison = engine.Model.Comparisons[c];
    const bool cycled = CycleMode(comparison, entry);
    // A group larger than the scenario box allows (only a hand-edited file has
    // one) is cycled as the largest it offers, so the passes stay bounded.
    const int groupSize = cycled ? std::clamp(comparison.GroupSize, 1, MaxGroupCycle) : comparison.GroupSize;
    if (cycled) engine.Results[1][c][entry] = BlankResult;
    const MissionShape mission = GetMissionShape(comparison);
    KeptHitFactors* kept = engine.Kept && engine.Kept->Comparison == c ? engine.Kept : nullptr;
    SurvivalMemo survival = kept ? SurvivalMemo(*kept, entry) : SurvivalMemo(engine.Model, c);
    ScanMemo scanned(engine, c, entry);
    EntryWork work;

    // When nothing of a pass depends on its group size, every pass of a cycled
    // group is the first one over again: only the weighting remains to do.
    bool passesAlike = false;
    for (int g = cycled ? 1 : groupSize;; ++g) {
        PassState& pass = work.Pass;
        pass.GroupSize = g;
        if (!passesAlike) {
            pass.Variant = cycled ? 2 : 1;
            pass.Fights = mission.Fights;
            pass.FightLength = mission.FightLength;
            engine.Working(pass, c, entry) = BlankResult;
            work.Heals.Count = 0;

            EntryPass scan(engine, work, c, entry, scanned);
            if (!SupportEntry[entry]) scan.MergeSupport();
            pass.ArmourAvailable = scan.ArmourAvailable();
            scan.ScanPowers();
            if (SupportEntry[entry]) {
                engine.Heals[c][entry] = work.Heals;
                return;
            }
            scan.ShownDefences();
            HealthBudget(engine, c, entry, work, scanned);
            EvaluatePass(engine, c, pass, entry, survival);
            // The health budget reads the group size only for the enemy slow of
            // set pieces, which comes to 0 whatever the size when no piece has
            // a chance to slow.
            passesAlike = cycled && !scan.ReadsGroupSize() &&
                          engine.Model.BonusTotals[c][entry][BonusActive + bpChance] == 0;
        }
        if (cycled) AccumulatePass(engine, c, entry, g, groupSize);
        if (g >= groupSize) break;
    }
    engine.Heals[c][entry] = work.Heals;
    AggregateEntry(engine, c, entry);
}

} // namespace vt
