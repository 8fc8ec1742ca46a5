#include "model/EnhanceValues.h"

#include "model/Workspace.h"

#include <algorithm>

namespace vt {

namespace {

// Levels 0..9 are below the tables and never read (IOStrength clamps).
constexpr IOTable MakeTable(std::array<double, IOMaxLevel - IOMinLevel + 1> values) {
    IOTable table{};
    for (int level = IOMinLevel; level <= IOMaxLevel; ++level) table[level] = values[level - IOMinLevel];
    return table;
}

} // namespace

const IOTable IOTableA = MakeTable(
    {0.117, 0.133, 0.15,  0.167, 0.179, 0.192, 0.205, 0.218, 0.231, 0.243, 0.256, 0.269, 0.282, 0.295, 0.307,
     0.32,  0.333, 0.337, 0.341, 0.344, 0.348, 0.352, 0.356, 0.359, 0.363, 0.367, 0.371, 0.375, 0.378, 0.382,
     0.386, 0.39,  0.394, 0.397, 0.401, 0.405, 0.409, 0.412, 0.416, 0.42,  0.424, 0.428, 0.431, 0.435});

const IOTable IOTableB = MakeTable(
    {0.07,  0.08,  0.09,  0.1,   0.108, 0.115, 0.123, 0.131, 0.138, 0.146, 0.154, 0.162, 0.169, 0.177, 0.185,
     0.192, 0.2,   0.202, 0.205, 0.207, 0.209, 0.211, 0.214, 0.216, 0.218, 0.22,  0.223, 0.225, 0.227, 0.23,
     0.232, 0.234, 0.236, 0.239, 0.241, 0.243, 0.245, 0.248, 0.25,  0.252, 0.255, 0.257, 0.259, 0.261});

Schedule OriginSchedule(int enhClass, bool ed) {
    if (enhClass == ecDEFBUF || enhClass == ecDAMRES) return Schedule::B;
    if (enhClass == ecTOHITDEBUFF && ed) return Schedule::B;
    return Schedule::A;
}

Schedule ClassSchedule(int enhClass) {
    const bool b = enhClass == ecDEFBUF || enhClass == ecDAMRES || enhClass == ecTOHITDEBUFF;
    return b ? Schedule::B : Schedule::A;
}

double OriginStrength(int grade, Schedule schedule) {
    const bool b = schedule == Schedule::B;
    switch (grade) {
    case egTO:
        return b ? 0.05 : 0.083;
    case egDO:
        return b ? 0.1 : 0.167;
    case egSO:
        return b ? 0.2 : 0.333;
    default:
        return 0.0;
    }
}

double RelativeLevelFactor(long long r) {
    const double level = static_cast<double>(r);
    return r >= 0 ? 1 + 0.05 * level : 1 + 0.1 * level;
}

double IOStrength(long long level, Schedule schedule) {
    const auto index = static_cast<std::size_t>(std::clamp<long long>(level, IOMinLevel, IOMaxLevel));
    return schedule == Schedule::B ? IOTableB[index] : IOTableA[index];
}

double Diversify(double t, Schedule schedule) {
    if (schedule == Schedule::B) {
        if (t <= 0.4) return t;
        if (t < 0.5) return 0.4 + 0.9 * (t - 0.4);
        if (t < 0.6) return 0.49 + 0.7 * (t - 0.5);
        return 0.56 + 0.15 * (t - 0.6);
    }
    if (t <= 0.7) return t;
    if (t < 0.9) return 0.7 + 0.9 * (t - 0.7);
    if (t < 1.0) return 0.88 + 0.7 * (t - 0.9);
    return 0.95 + 0.15 * (t - 1.0);
}

long long RelativeLevel(int playerLevel, int slotLevel) {
    long long r = slotLevel;
    if (playerLevel + r < 1) r = 1 - static_cast<long long>(playerLevel);
    return r;
}

long long EnhancementLevel(const EnhSetRecord& set, int playerLevel, int slotLevel) {
    const long long minLevel = set.MinLevel;
    long long level = std::min<long long>(
        std::max(playerLevel + RelativeLevel(playerLevel, slotLevel), minLevel), set.MaxLevel);
    // An increment below 1 can only come from odd set data; it means no steps.
    if (set.Increment > 1) level = minLevel + set.Increment * ((level - minLevel) / set.Increment);
    return level;
}

double PieceValue(const EnhOptRecord& piece, int enhClass) {
    switch (enhClass) {
    case ecACC:
        return piece.Accuracy;
    case ecHEAL:
    case EnhRegen:
        return piece.Heal;
    case ecRECRED:
        return piece.Recharge;
    case ecDEFBUF:
        return piece.Defence > 0 ? piece.Defence : 0.0;
    case ecDAMRES:
        return piece.Resistance;
    case ecFEAR:
        return piece.Mez + piece.Fear;
    case ecTOHITDEBUFF:
        return piece.ToHitDebuff > 0 ? piece.ToHitDebuff : 0.0;
    default:
        return 0.0;
    }
}

const EnhSetRecord* SlotSet(const Workspace& ws, int c, const EnhSlotRecord& slot) {
    if (c < 1 || c > SlotCount) return nullptr;
    if (slot.Grade == egHO && slot.SetIndex >= 1 && slot.SetIndex <= HOSetCount)
        return &ws.HOSets[c][slot.SetIndex];
    if (slot.Grade == egIO && slot.SetIndex >= 1 && slot.SetIndex <= IOSetCount)
        return &ws.IOSets[c][slot.SetIndex];
    return nullptr;
}

const EnhOptRecord* SlotPiece(const Workspace& ws, int c, const EnhSlotRecord& slot) {
    const EnhSetRecord* set = SlotSet(ws, c, slot);
    if (set == nullptr || slot.Option < 1 || slot.Option > OptionCount) return nullptr;
    return &set->Options[slot.Option];
}

double SlottedStrength(const Workspace& ws, int c, const BuildSlotRecord& position, int enhClass) {
    if (c < 1 || c > SlotCount) return 0.0;
    const ComparisonRecord& comparison = ws.Comparisons[c];
    const int playerLevel = comparison.PlayerLevel;
    // The regeneration call type counts heal enhancements.
    const int slotClass = enhClass == EnhRegen ? ecHEAL : enhClass;
    double t = 0;
    for (int k = 1; k <= EnhSlotCount; ++k) {
        const EnhSlotRecord& slot = position.Slots[k];
        if (slot.Class == ecNone) continue;
        const bool multiAspect = slot.Grade == egHO || slot.Grade == egIO;
        if (slot.Class != slotClass && !multiAspect) continue;
        const long long r = RelativeLevel(playerLevel, slot.Level);
        if (slot.Grade >= egTO && slot.Grade <= egSO) {
            const double d = OriginStrength(slot.Grade, OriginSchedule(slotClass, comparison.ED));
            t += d * RelativeLevelFactor(r);
        } else if (multiAspect) {
            const EnhSetRecord* set = SlotSet(ws, c, slot);
            const EnhOptRecord* piece = SlotPiece(ws, c, slot);
            if (set == nullptr || piece == nullptr || !set->Valid || !piece->Used) continue;
            const long long level = EnhancementLevel(*set, playerLevel, slot.Level);
            if (level > playerLevel + 3LL) continue;
            if (slot.Grade == egHO && level < playerLevel - 3LL) continue;
            const double d = PieceValue(*piece, slotClass);
            if (slot.Grade == egHO)
                t += d * RelativeLevelFactor(level - playerLevel);
            else
                t += d * IOStrength(level, ClassSchedule(slotClass));
        }
    }
    if (comparison.ED) t = Diversify(t, ClassSchedule(slotClass));
    return t;
}

} // namespace vt
