#include "app/cli/CliGoal.h"

#include "common/NoCase.h"
#include "model/Tables.h"
#include "persistence/SlotList.h"

#include <iostream>

namespace vt::cli {

namespace {

// A damage type by its name ("Average", "Smash" .. "Psionic", "NEnergy" too),
// as the engine numbers it.
std::optional<int> TypeNamed(std::string_view name) {
    if (EqualsNoCase(name, "NEnergy")) return dtNEnergy;
    for (std::size_t i = 0; i < DamageTypeNames.size(); ++i)
        if (EqualsNoCase(name, DamageTypeNames[i])) return i == 0 ? AverageType : static_cast<int>(i) - 1;
    return std::nullopt;
}

std::optional<int> RankNamed(std::string_view name) {
    static constexpr std::string_view Short[] = {"Minion", "Lt", "Boss", "AV"};
    for (int r = 0; r < RankCount; ++r)
        if (EqualsNoCase(name, Short[r]) || EqualsNoCase(name, RankNames[r])) return r;
    return std::nullopt;
}

} // namespace

std::optional<AdviceGoal> GoalNamed(const std::string& type, const std::string& rank, int level) {
    AdviceGoal goal;
    const auto t = TypeNamed(type);
    if (!t) {
        std::cerr << "Unknown damage type: " << type << '\n';
        return std::nullopt;
    }
    goal.Type = *t;
    if (!rank.empty()) {
        const auto r = RankNamed(rank);
        if (!r) {
            std::cerr << "Unknown rank: " << rank << '\n';
            return std::nullopt;
        }
        goal.Rank = *r;
    }
    goal.Level = level;
    if (goal.Rank != AllRanks && goal.Level == AllLevels) {
        std::cerr << "--rank needs --level\n";
        return std::nullopt;
    }
    return goal;
}

std::string EnhancementText(const EnhSlotRecord& slot) {
    SlotList one{};
    one[1] = slot;
    const std::string text = FormatSlotList(one);
    return text.substr(0, text.find(','));
}

} // namespace vt::cli
