#include "model/SetBonuses.h"

#include "model/BuildPositions.h"
#include "model/EnhanceValues.h"
#include "model/Tables.h"
#include "model/Workspace.h"

namespace vt {

namespace {

struct SetCount {
    int SetIndex = 0;
    int Pieces = 0;
};

void AddSetBonus(PowerRecord& bonus, const EnhBonusRecord& earned) {
    bonus.Regen += earned.Regen;
    bonus.Health += earned.Health;
    bonus.Heal += earned.Heal;
    bonus.RechargeIncrease += earned.RechargeIncrease;
    bonus.AccuracyIncrease += earned.AccuracyIncrease;
    bonus.ToHitIncrease += earned.ToHitIncrease;
    bonus.Fear += earned.Fear;
    for (int i = 0; i < PositionTypeCount; ++i) bonus.PositionDefence[i] += earned.PositionDefence[i];
    for (int i = 0; i < DamageTypeCount; ++i) bonus.Defence[i] += earned.Defence[i];
    for (int i = 0; i < DamageTypeCount; ++i) bonus.Resistance[i] += earned.Resistance[i];
}

// A bonus piece's global effect counts like a set bonus.
void AddBonusPiece(PowerRecord& bonus, const EnhOptRecord& piece) {
    bonus.RechargeIncrease += piece.RechargeIncrease;
    bonus.AccuracyIncrease += piece.AccuracyIncrease;
    bonus.ToHitIncrease += piece.ToHitIncrease;
    bonus.Resistance[dtPsionic] += piece.PsionicIncrease;
}

// Any other piece's effect applies only while its power runs.
void AddActivePiece(PowerRecord& active, const EnhOptRecord& piece, const PowerRecord& base) {
    active.Regen += piece.Regen;
    active.Duration = piece.Duration;
    active.AccuracyIncrease += piece.AccuracyIncrease;
    active.ToHitIncrease += piece.ToHitIncrease;
    for (int i = 0; i < DamageTypeCount; ++i)
        if (i != dtToxic) active.Defence[i] += piece.DefenceIncrease;
    for (int i = 0; i < PositionTypeCount; ++i) active.PositionDefence[i] += piece.DefenceIncrease;
    if (piece.VillainRecharge != 0) {
        active.VillainRecharge += piece.VillainRecharge;
        active.Cap = base.Cap;
        active.Accuracy = piece.Chance;
    }
    active.Resistance[dtPsionic] += piece.PsionicIncrease;
}

// The fields both blocks share, at the block starting at offset.
void AddCommonFields(BonusTotalsRecord& totals, int offset, const PowerRecord& power) {
    totals[offset + bpRechargeIncrease] += power.RechargeIncrease;
    totals[offset + bpAccuracyIncrease] += power.AccuracyIncrease;
    totals[offset + bpToHitIncrease] += power.ToHitIncrease;
    for (int i = 0; i < DamageTypeCount; ++i) totals[offset + bpResistance + i] += power.Resistance[i];
    for (int i = 0; i < DamageTypeCount; ++i) totals[offset + bpDefence + i] += power.Defence[i];
    for (int i = 0; i < PositionTypeCount; ++i)
        totals[offset + bpPositionDefence + i] += power.PositionDefence[i];
}

} // namespace

const EnhOptRecord* CountedSetPiece(const Workspace& ws, int c, const EnhSlotRecord& slot) {
    if (slot.Class == ecNone || slot.Grade != egIO) return nullptr;
    const EnhSetRecord* set = SlotSet(ws, c, slot);
    const EnhOptRecord* piece = SlotPiece(ws, c, slot);
    if (set == nullptr || piece == nullptr || !set->Valid || !piece->Used || !set->IsSet) return nullptr;
    const int playerLevel = ws.Comparisons[c].PlayerLevel;
    if (EnhancementLevel(*set, playerLevel, slot.Level) > playerLevel + 3LL) return nullptr;
    return piece;
}

int CountedSetPieces(const Workspace& ws, int c, const OneBased<EnhSlotRecord, EnhSlotCount>& slots,
                     int setIndex) {
    int pieces = 0;
    for (int k = 1; k <= EnhSlotCount; ++k)
        if (slots[k].SetIndex == setIndex && CountedSetPiece(ws, c, slots[k]) != nullptr) ++pieces;
    return pieces;
}

void CalculateIOBonus(Workspace& ws, int c, int a, int column, int position) {
    if (!IsBuildPosition(c, a, column, position)) return;
    BuildSlotRecord& buildSlot = ws.Build[c][a][column][position];
    const int p = PowerAt(buildSlot);
    if (p == 0) return;
    PowerVariants& power = ws.Powers[c][p];
    PowerRecord& bonus = power[SetBonus] = BlankPower;
    PowerRecord& active = power[ActiveBonus] = BlankPower;
    buildSlot.HasSetBonus = false;

    std::array<SetCount, EnhSlotCount> counts{};
    int setsSeen = 0;
    for (int k = 1; k <= EnhSlotCount; ++k) {
        const EnhSlotRecord& slot = buildSlot.Slots[k];
        const EnhOptRecord* piece = CountedSetPiece(ws, c, slot);
        if (piece == nullptr) continue;

        int entry = 0;
        while (entry < setsSeen && counts[entry].SetIndex != slot.SetIndex) ++entry;
        if (entry == setsSeen) counts[setsSeen++].SetIndex = slot.SetIndex;
        ++counts[entry].Pieces;

        if (piece->Bonus) {
            AddBonusPiece(bonus, *piece);
            buildSlot.HasSetBonus = true;
        } else {
            AddActivePiece(active, *piece, power[Base]);
        }
    }

    for (int entry = 0; entry < setsSeen; ++entry) {
        if (counts[entry].Pieces < 2) continue;
        const EnhSetRecord& set = ws.IOSets[c][counts[entry].SetIndex];
        for (int k = 2; k <= counts[entry].Pieces; ++k) AddSetBonus(bonus, set.Bonuses[k]);
        buildSlot.HasSetBonus = true;
    }

    if (power[Base].Inherent)
        buildSlot.IOSetInclude = true;
    else if (power[Base].AlwaysOn)
        buildSlot.IOSetInclude = false;
}

void TotalIOBonuses(Workspace& ws, int c, int a) {
    if (!IsBuildPosition(c, a, 1, 1)) return;
    BonusTotalsRecord& totals = ws.BonusTotals[c][a];
    totals.fill(0.0);
    const int playerLevel = ws.Comparisons[c].PlayerLevel;
    for (int column = 1; column <= ColumnCount; ++column) {
        for (int position = 1; position <= PositionCount; ++position) {
            const BuildSlotRecord& buildSlot = ws.Build[c][a][column][position];
            const int p = PowerAt(buildSlot);
            if (p == 0 || buildSlot.PowerKey < 0 || buildSlot.PowerKey > PowerKeyCount) continue;
            if (AvailableLevel[buildSlot.PowerKey] > playerLevel) continue;

            if (buildSlot.IOSetInclude || buildSlot.Active) {
                const PowerRecord& bonus = ws.Powers[c][p][SetBonus];
                totals[bpHeal] += bonus.Heal;
                totals[bpHealth] += bonus.Health;
                totals[bpRegen] += bonus.Regen;
                totals[bpFear] += bonus.Fear;
                AddCommonFields(totals, 0, bonus);
            }
            if (buildSlot.Active) {
                const PowerRecord& active = ws.Powers[c][p][ActiveBonus];
                AddCommonFields(totals, BonusActive, active);
                if (active.VillainRecharge != 0) {
                    totals[BonusActive + bpVillainRecharge] += active.VillainRecharge;
                    totals[BonusActive + bpCap] = active.Cap;
                    totals[BonusActive + bpChance] = active.Accuracy;
                }
            }
        }
    }
}

} // namespace vt
