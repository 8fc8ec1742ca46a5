// What the verbs that rank or plan builds share: the goal named by --type,
// --rank and --level, an enhancement's text, and a change with its side
// effects in JSON.
#pragma once

#include "advisor/BuildChange.h"
#include "advisor/GoalScore.h"
#include "app/cli/CliJson.h"
#include "app/cli/CliStartup.h"

#include "model/Records.h"
#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vt::cli {

// The options that name the entry and the goal.
struct GoalOptions {
    std::string ProgramFolder;
    std::string Preferences; // the damage ratios and shared support, as the window has them
    bool ShareSupport = false;
    std::string File;
    int Entry = 0; // 0: the entry the file was saved on
    std::string Type = "Average";
    std::string Rank;
    int Level = AllLevels;
};

// Adds --program-folder, --preferences, --share-support, --entry, --type,
// --rank, --level and the file.
void AddGoalOptions(CLI::App& verb, GoalOptions& options);

// The options' file opened into comparison 1 as start-up opens it, with the
// preferences they name, and the entry they name (or the one the file was
// saved on). Nothing when the file does not open or the entry does not exist:
// the reason is on stderr and `status` holds the exit status.
struct GoalRun {
    std::unique_ptr<StartupRun> Run;
    std::filesystem::path ProgramFolder;
    int Entry = 0;
};
std::optional<GoalRun> OpenGoalFile(const GoalOptions& options, const CliContext& context, int& status);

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
