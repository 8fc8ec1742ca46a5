#include "app/cli/CliAdvice.h"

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

void AddGoalOptions(CLI::App& verb, GoalOptions& options) {
    verb.add_option("--program-folder", options.ProgramFolder,
                    "Where bare power file names are looked up (default: beside the program)");
    verb.add_option("--preferences", options.Preferences,
                    "Take the damage ratios and shared support from this file, as the window does");
    verb.add_flag("--share-support", options.ShareSupport, "Every entry takes every support entry's buffs");
    verb.add_option("--entry", options.Entry,
                    "Archetype entry 1..29 (default: the one the file was saved on)");
    verb.add_option("--type", options.Type,
                    "Average, Smash, Lethal, Energy, NEnergy, Fire, Cold, Toxic or Psionic");
    verb.add_option("--rank", options.Rank, "Minion, Lt, Boss or AV (with --level)");
    verb.add_option("--level", options.Level, "Enemy level above the player, 0..4")->check(CLI::Range(0, 4));
    verb.add_option("FILE", options.File, "FILE.cohset")->required();
}

std::optional<GoalRun> OpenGoalFile(const GoalOptions& options, const CliContext& context, int& status) {
    StartupOptions startup;
    startup.Preferences = options.Preferences;
    startup.ProgramFolder = options.ProgramFolder;
    startup.Files = {options.File};
    GoalRun goal;
    goal.ProgramFolder = ProgramFolderOf(startup, context);
    goal.Run = OpenStartup(startup, context, options.ShareSupport);
    if (!goal.Run) {
        status = 1;
        return std::nullopt;
    }
    const ComparisonRecord& comparison = goal.Run->Model->Comparisons[1];
    status = 2;
    if (comparison.FileName.empty()) return std::nullopt; // the reason is on stderr already
    goal.Entry = options.Entry != 0 ? options.Entry : comparison.AT;
    if (goal.Entry < 1 || goal.Entry > ArchetypeCount) {
        std::cerr << "No archetype entry " << goal.Entry << " (1.." << ArchetypeCount << ")\n";
        return std::nullopt;
    }
    status = 0;
    return goal;
}

std::optional<AdviceGoal> GoalNamed(const GoalOptions& options) {
    const std::string& type = options.Type;
    const std::string& rank = options.Rank;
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
    goal.Level = options.Level;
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

Json ChangeJson(const BuildChange& change, int powerIndex, const std::string& kind) {
    Json item;
    item["power_index"] = powerIndex;
    item["power"] = PowerNames()[powerIndex];
    item["column"] = change.Column;
    item["position"] = change.Position;
    item["slot"] = change.Slot;
    item["kind"] = kind;
    if (change.Slot != 0 && change.Enhancement.Class != ecNone) {
        item["class"] = std::string(EnhClassNames[change.Enhancement.Class]);
        item["grade"] = std::string(GradeNames[change.Enhancement.Grade]);
        item["level"] = change.Enhancement.Level;
        item["set"] = change.Enhancement.SetIndex;
        item["option"] = change.Enhancement.Option;
    }
    return item;
}

Json SideEffectsJson(const std::vector<SideEffect>& effects) {
    Json list = Json::array();
    for (const SideEffect& effect : effects)
        list.push_back(Json{{"power_index", effect.PowerIndex},
                            {"power", PowerNames()[effect.PowerIndex]},
                            {"column", effect.Column},
                            {"position", effect.Position},
                            {"switched", effect.On ? "on" : "off"}});
    return list;
}

} // namespace vt::cli
