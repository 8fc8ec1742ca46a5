#include "windows/EnhancementDetails.h"

#include "common/NumberText.h"
#include "model/EnhanceValues.h"
#include "model/Rounding.h"
#include "model/SetBonuses.h"
#include "model/Tables.h"
#include "model/Workspace.h"

#include <cmath>

namespace vt {

namespace {

constexpr int EmptyHeight = 66;
constexpr int PlainHeight = 85;
constexpr int SetLineHeight = 16;
constexpr int SetBaseHeight = 88;

enum class ValueKind { Enhances, Improves, Target, Chance };
enum class IOTable { None, A, B };

// One value a piece can carry, in the order the columns take them.
// Sign -1 takes the field's negative (a debuff shown as what it does).
struct ValueColumn {
    const char* Text;
    double EnhOptRecord::*Field;
    int Sign;
    const char* Prefix;
    bool Percent;
    ValueKind Kind;
    IOTable Table;
};

const ValueColumn ValueColumns[] = {
    {"Accuracy", &EnhOptRecord::Accuracy, 1, "", true, ValueKind::Enhances, IOTable::A},
    {"Recharge", &EnhOptRecord::Recharge, 1, "", true, ValueKind::Enhances, IOTable::A},
    {"Heal", &EnhOptRecord::Heal, 1, "", true, ValueKind::Enhances, IOTable::A},
    {"Damage", &EnhOptRecord::Damage, 1, "", true, ValueKind::Enhances, IOTable::A},
    {"Mez", &EnhOptRecord::Mez, 1, "", true, ValueKind::Enhances, IOTable::A},
    {"Endurance", &EnhOptRecord::Endurance, 1, "", true, ValueKind::Enhances, IOTable::A},
    {"ToHit", &EnhOptRecord::ToHitDebuff, -1, "", true, ValueKind::Enhances, IOTable::B},
    {"Defence", &EnhOptRecord::Defence, 1, "", true, ValueKind::Enhances, IOTable::B},
    {"Resistance", &EnhOptRecord::Resistance, 1, "", true, ValueKind::Enhances, IOTable::B},
    {"Range", &EnhOptRecord::Range, 1, "", true, ValueKind::Enhances, IOTable::B},
    {"Fear", &EnhOptRecord::Fear, 1, "", true, ValueKind::Enhances, IOTable::A},
    {"Regen", &EnhOptRecord::Regen, 1, "+", true, ValueKind::Improves, IOTable::None},
    {"Health", &EnhOptRecord::Health, 1, "+", true, ValueKind::Improves, IOTable::None},
    {"ToHit (All)", &EnhOptRecord::ToHitIncrease, 1, "+", true, ValueKind::Improves, IOTable::None},
    {"Acc (All)", &EnhOptRecord::AccuracyIncrease, 1, "+", true, ValueKind::Improves, IOTable::None},
    {"Rech (All)", &EnhOptRecord::RechargeIncrease, 1, "+", true, ValueKind::Improves, IOTable::None},
    {"Recovery", &EnhOptRecord::Recovery, 1, "+", true, ValueKind::Improves, IOTable::None},
    {"Knockback", &EnhOptRecord::Knockback, 1, "Mag ", false, ValueKind::Improves, IOTable::None},
    {"Run Speed", &EnhOptRecord::RunSpeed, 1, "+", true, ValueKind::Improves, IOTable::None},
    {"Duration", &EnhOptRecord::Duration, 1, "", false, ValueKind::Improves, IOTable::None},
    {"Psi Res", &EnhOptRecord::PsionicIncrease, 1, "+", true, ValueKind::Improves, IOTable::None},
    {"Mez Res", &EnhOptRecord::MezIncrease, 1, "+", true, ValueKind::Improves, IOTable::None},
    {"Def (All)", &EnhOptRecord::DefenceIncrease, 1, "+", true, ValueKind::Improves, IOTable::None},
    {"Recovery", &EnhOptRecord::RecoveryDebuff, 1, "-", true, ValueKind::Target, IOTable::None},
    {"Psi Damage", &EnhOptRecord::DamagePsionic, 1, "", true, ValueKind::Chance, IOTable::None},
    {"Disorient", &EnhOptRecord::Disorient, 1, "", true, ValueKind::Chance, IOTable::None},
    {"Recharge", &EnhOptRecord::VillainRecharge, -1, "-", true, ValueKind::Chance, IOTable::None},
};

std::string Number(double value) {
    return FormatFloat(value == 0 ? 0.0 : value);
}

const char* const GradeCodes[] = {"", "TO", "DO", "SO", "HO", "IO"};
const char* const OriginWords[] = {"", " (Training Origin)", " (Dual Origin)", " (Single Origin)"};

// The piece's value columns and the heading over them. ioLevel: the level
// whose invention strength scales the enhancing values (0 for none).
void FillColumns(EnhancementView& view, const EnhOptRecord& piece, long long ioLevel) {
    bool enhances = false, improves = false, target = false, chance = false;
    int next = 1;
    for (const ValueColumn& column : ValueColumns) {
        double value = column.Sign * (piece.*column.Field);
        if (value == 0) continue;
        const bool enhancing = column.Kind == ValueKind::Enhances;
        // Other kinds start in the right half, beside the enhancing ones.
        if (!enhancing && enhances && next < 3) next = 3;
        if (next > EnhancementColumnCount) break;
        if (ioLevel > 0 && enhancing)
            value *= IOStrength(ioLevel, column.Table == IOTable::B ? Schedule::B : Schedule::A);
        const double shown = std::fabs(value);
        view.ColumnHeading[next] = (value < 0 ? "- " : "") + std::string(column.Text);
        view.ColumnValue[next] = std::string(column.Prefix) +
                                 (column.Percent ? Number(RoundTo3(shown * 100)) + "%" : Number(shown));
        ++next;
        enhances |= enhancing;
        improves |= column.Kind == ValueKind::Improves;
        target |= column.Kind == ValueKind::Target;
        chance |= column.Kind == ValueKind::Chance;
    }
    if (chance)
        view.Heading = piece.Chance != 0 ? Number(RoundTo2(piece.Chance * 100)) + "% chance of causing"
                                         : "Chance of causing";
    else if (improves)
        view.Heading = "Improves";
    else if (target)
        view.Heading = "Target";
    else
        view.Heading = "Enhances";
    view.SplitHeadings = enhances && improves;
}

} // namespace

std::string EnhancementKey(const EnhancementShown& shown) {
    const EnhSlotRecord& s = shown.Slot;
    return std::to_string(s.Class) + "," + std::to_string(s.Grade) + "," + std::to_string(s.Level) + "," +
           std::to_string(s.SetIndex) + "," + std::to_string(s.Option) + "," + (shown.FromSlot ? "1" : "0");
}

EnhancementView MakeEnhancementView(const Workspace& ws, int c, const EnhancementShown& shown,
                                    const OneBased<EnhSlotRecord, EnhSlotCount>& hoveredSlots) {
    EnhancementView view;
    const EnhSlotRecord& slot = shown.Slot;
    const std::string prefix = shown.FromSlot ? "Slot - " : "Selection - ";
    const bool known =
        slot.Class >= 1 && slot.Class <= EnhClassCount && slot.Grade >= egTO && slot.Grade <= egIO;
    if (!known) {
        view.Title = prefix + "(empty)";
        view.Heading = "Enhances";
        view.ClientHeight = EmptyHeight;
        return view;
    }
    const ComparisonRecord& comparison = ws.Comparisons[c];
    const int playerLevel = comparison.PlayerLevel;
    view.FrameName = std::string("Enh") + GradeCodes[slot.Grade] + "Origin";
    if (slot.Grade == egDO || slot.Grade == egSO) view.FrameName += std::to_string(comparison.Origin);
    view.ClientHeight = PlainHeight;

    if (slot.Grade <= egSO) {
        const std::string name(EnhClassNames[slot.Class]);
        view.Title = prefix + name + OriginWords[slot.Grade];
        view.SymbolName = "EnhType" + std::to_string(slot.Class);
        view.LevelVisible = true;
        view.LevelText = "Level : " + std::to_string(playerLevel + RelativeLevel(playerLevel, slot.Level));
        view.Heading = "Enhances";
        view.ColumnHeading[1] = name;
        const double strength = OriginStrength(slot.Grade, OriginSchedule(slot.Class, comparison.ED));
        view.ColumnValue[1] = Number(RoundTo3(strength * 100)) + "%";
        return view;
    }

    const EnhSetRecord* set = SlotSet(ws, c, slot);
    const EnhOptRecord* piece = SlotPiece(ws, c, slot);
    if (set == nullptr || piece == nullptr) {
        view.Title = prefix + "*** NOT VALID ***";
        view.Heading = "Enhances";
        return view;
    }
    const long long level = EnhancementLevel(*set, playerLevel, slot.Level);
    view.LevelVisible = true;
    view.LevelText = "Level : " + std::to_string(level);
    if (slot.Grade == egHO) {
        view.Title = prefix + piece->Option + " (" + set->Name + ")";
        view.SymbolName = "HOSel" + std::to_string(set->Family);
        FillColumns(view, *piece, 0);
        return view;
    }

    view.Title = prefix + (set->IsSet ? set->Name + " (Set)"
                                      : std::string(EnhClassNames[slot.Class]) + " (" + set->Name + ")");
    view.SymbolName = (slot.SetIndex > 9 ? "IOSel" : "EnhType") + std::to_string(slot.SetIndex);
    if (!set->Valid || !piece->Used) {
        view.Title += " *** NOT VALID ***";
        view.LevelVisible = false;
    }
    view.Unique = piece->Unique;
    FillColumns(view, *piece, level);
    if (!set->IsSet) return view;

    // The same count that earns the set bonuses in the totals.
    const int pieces = shown.FromSlot ? CountedSetPieces(ws, c, hoveredSlots, slot.SetIndex) : 0;
    int highest = 0;
    for (int k = 2; k <= SetBonusLineCount; ++k) {
        SetBonusLine& line = view.SetBonuses[k];
        line.Text = set->Bonuses[k].Bonus;
        line.Visible = !line.Text.empty();
        line.Earned = pieces >= k;
        if (line.Visible) highest = k;
    }
    view.SetBonusesVisible = highest > 0;
    view.ClientHeight = SetLineHeight * highest + SetBaseHeight;
    return view;
}

} // namespace vt
