// advise: opens a comparison file as start-up does and ranks the single build
// changes that raise one archetype entry's sustainable damage most.
#include "app/cli/CliAdvice.h"
#include "app/cli/CliJson.h"
#include "app/cli/CliStartup.h"
#include "app/cli/CliVerbs.h"

#include "advisor/AdviceTexts.h"
#include "advisor/BuildAdvisor.h"
#include "editor/GridBoard.h"
#include "model/Tables.h"

#include <iostream>
#include <memory>
#include <string>

namespace vt::cli {

namespace {

struct AdviseArgs {
    GoalOptions Goal;
    int Top = 10;
    bool Json = false;
};

// "Switch on Fire Shield — switches off Temporary Invulnerability".
std::string ChangeLine(const Advice& a) {
    const BuildChange& change = a.Change;
    std::string line = ChangeKindText(change.Kind) + ' ' + PowerCaption(a.PowerIndex);
    if (change.Slot != 0)
        line += ", slot " + std::to_string(change.Slot) + ": " + EnhancementText(change.Enhancement);
    const std::string effects = SideEffectText(a.SideEffects);
    if (!effects.empty()) line += " \u2014 " + effects;
    return line;
}

void PrintTable(const AdviceRanking& ranking, const AdviceQuestion& q) {
    std::cout << RankingSummary(ranking, q.Entry, q.Goal) << '\n';
    if (const std::string note = BudgetNote(ranking); !note.empty()) std::cout << note << '\n';
    if (ranking.Changes.empty()) {
        std::cout << NothingRaisesText(q.Goal) << '\n';
        return;
    }
    int place = 0;
    for (const Advice& a : ranking.Changes) {
        std::cout << ++place << ". " << FigureText(a.Gain, true) << " dps (" << FigureText(a.Percent, true)
                  << " %)";
        if (!IsAverageGoal(q.Goal))
            std::cout << ", average " << FigureText(a.AverageAfter - a.AverageBefore, true);
        std::cout << "  " << ChangeLine(a) << '\n';
    }
}

void PrintJson(const AdviceRanking& ranking, const AdviceQuestion& q) {
    Json out;
    out["entry"] = q.Entry;
    out["name"] = std::string(ArchetypeLongNames[q.Entry]);
    out["goal"] = GoalText(q.Goal);
    out["summary"] = RankingSummary(ranking, q.Entry, q.Goal);
    out["before"] = Number(ranking.Before.Goal);
    out["average_before"] = Number(ranking.Before.Average);
    out["over_budget"] = ranking.OverBudget;
    if (q.Entry > MainArchetypeCount) out["main_entries"] = ranking.Reach;
    out["changes"] = Json::array();
    for (const Advice& a : ranking.Changes) {
        Json item = ChangeJson(a.Change, a.PowerIndex, ChangeKindText(a.Change.Kind));
        item["before"] = Number(a.Before);
        item["after"] = Number(a.After);
        item["score"] = Number(a.Gain);
        item["percent"] = Number(a.Percent);
        item["average_before"] = Number(a.AverageBefore);
        item["average_after"] = Number(a.AverageAfter);
        item["side_effects"] = SideEffectsJson(a.SideEffects);
        out["changes"].push_back(std::move(item));
    }
    std::cout << JsonText(out) << '\n';
}

int Run(const AdviseArgs& args, const CliContext& context) {
    AdviceQuestion q;
    const auto goal = GoalNamed(args.Goal);
    if (!goal) return 2;
    q.Goal = *goal;

    int status = 0;
    const auto opened = OpenGoalFile(args.Goal, context, status);
    if (!opened) return status;
    const StartupRun& run = *opened->Run;
    const Workspace& ws = *run.Model;
    q.Comparison = 1;
    q.Entry = opened->Entry;
    q.Top = args.Top;
    q.ShareSupport = run.Prefs.SharedSupport;
    const AdviceRanking ranking = RankChanges(ws, run.Prefs.Ratios, q);
    if (args.Json) {
        PrintJson(ranking, q);
    } else {
        PrintTable(ranking, q);
    }
    return 0;
}

const VerbRegistrar adviseVerb([](CLI::App& app, CliContext& context) {
    auto args = std::make_shared<AdviseArgs>();
    auto* verb =
        app.add_subcommand("advise", "Rank the single build changes that raise an entry's sustainable "
                                     "damage most");
    AddGoalOptions(*verb, args->Goal);
    verb->add_option("--top", args->Top, "How many changes to print (0: all)")->check(CLI::NonNegativeNumber);
    verb->add_flag("--json", args->Json, "Print JSON");
    verb->callback([args, &context] { context.ExitCode = Run(*args, context); });
});

} // namespace

} // namespace vt::cli
