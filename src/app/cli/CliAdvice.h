// What the verbs that rank or plan builds share: the goal named by --type,
// --rank and --level, an enhancement's text, and a change with its side
// effects in JSON.
#pragma once

#include "advisor/BuildChange.h"
#include "advisor/GoalScore.h"
#include "app/cli/CliJson.h"

#include "model/Records.h"
#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace vt::cli {

// The options that name the entry and the goal.
struct GoalOptions {
    std::string ProgramFolder;
    std::string File;
    int Entry = 0; // 0: the entry the file was saved on
    std::string Type = "Average";
    std::string Rank;
    int Level = AllLevels;
};

// Adds --program-folder, --entry, --type, --rank, --level and the file.
void AddGoalOptions(CLI::App& verb, GoalOptions& options);

// The goal the options name, or nothing with the reason on stderr.
std::optional<AdviceGoal> GoalNamed(const GoalOptions& options);

// One enhancement in the comparison file's notation: "RES(S0)".
std::string EnhancementText(const EnhSlotRecord& slot);

// The power a change clicks or slots, where it sits, the kind of change in
// words and the enhancement it places.
Json ChangeJson(const BuildChange& change, int powerIndex, const std::string& kind);
// The other powers a change switches on or off.
Json SideEffectsJson(const std::vector<SideEffect>& effects);

} // namespace vt::cli
