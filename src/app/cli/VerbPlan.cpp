// plan: opens a comparison file as start-up does and searches the slotting and
// power choices of one archetype entry that raise a goal most within the slot
// budget; prints the steps and can write the planned build.
#include "app/cli/CliAdvice.h"
#include "app/cli/CliJson.h"
#include "app/cli/CliStartup.h"
#include "app/cli/CliVerbs.h"

#include "advisor/AdviceTexts.h"
#include "common/NoCase.h"
#include "editor/BuildEditor.h"
#include "editor/GridBoard.h"
#include "editor/SelectionTray.h"
#include "editor/SilentEditorView.h"
#include "engine/RecalcQueue.h"
#include "model/Tables.h"
#include "persistence/ComparisonFile.h"
#include "persistence/FileMessages.h"
#include "planner/BuildPlanner.h"

#include <iostream>
#include <memory>
#include <string>

namespace vt::cli {

namespace {

struct PlanArgs {
    GoalOptions Goal;
    std::string Out;
    std::string Grade = "SO";
    std::string Sets = "tray";
    bool KeepPowers = false;
    int Threads = 0;
    double Seconds = PlanQuestion{}.Seconds;
    int Restarts = PlanQuestion{}.Restarts;
    unsigned Seed = PlanQuestion{}.Seed;
    bool Json = false;
};

// A grade by its number 1..5 or its letters (TO, DO, SO, HO, IO).
int GradeNamed(const std::string& name) {
    for (int g = egTO; g <= egIO; ++g)
        if (EqualsNoCase(name, GradeShortNames[g]) || name == std::to_string(g)) return g;
    return egNone;
}

// "Switch on Fire Shield — switches off Temporary Invulnerability".
std::string StepText(const PlanStep& step) {
    std::string text = StepKindText(step.Change) + ' ' + PowerCaption(step.PowerIndex);
    if (step.Change.Slot != 0) {
        text += ", slot " + std::to_string(step.Change.Slot);
        if (step.Change.Enhancement.Class != ecNone) text += ": " + EnhancementText(step.Change.Enhancement);
    }
    const std::string effects = SideEffectText(step.SideEffects);
    if (!effects.empty()) text += " \u2014 " + effects;
    return text;
}

void PrintTable(const Plan& plan, const PlanQuestion& q) {
    std::cout << ArchetypeLongNames[q.Entry] << ", " << GoalText(q.Goal) << ": " << FigureText(plan.Before)
              << " -> " << FigureText(plan.After) << " dps (" << FigureText(plan.After - plan.Before, true)
              << ')';
    if (!IsAverageGoal(q.Goal))
        std::cout << ", average " << FigureText(plan.AverageBefore) << " -> "
                  << FigureText(plan.AverageAfter);
    std::cout << '\n';
    if (plan.Steps.empty()) std::cout << "No plan raises " << GoalText(q.Goal) << '\n';
    int place = 0;
    for (const PlanStep& step : plan.Steps)
        std::cout << ++place << ". " << FigureText(step.After - step.Before, true) << " dps  "
                  << StepText(step) << '\n';
    std::cout << plan.Evaluations << " builds scored in " << FigureText(plan.Seconds) << " s; "
              << plan.RestartsDone << " of " << q.Restarts << " searches ran to their end\n";
}

void PrintJson(const Plan& plan, const PlanQuestion& q) {
    Json out;
    out["entry"] = q.Entry;
    out["name"] = std::string(ArchetypeLongNames[q.Entry]);
    out["steps"] = Json::array();
    for (const PlanStep& step : plan.Steps) {
        Json item = ChangeJson(step.Change, step.PowerIndex, StepKindText(step.Change));
        item["before"] = Number(step.Before);
        item["after"] = Number(step.After);
        item["gain"] = Number(step.After - step.Before);
        item["average_after"] = Number(step.AverageAfter);
        item["side_effects"] = SideEffectsJson(step.SideEffects);
        out["steps"].push_back(std::move(item));
    }
    out["before"] = Number(plan.Before);
    out["after"] = Number(plan.After);
    out["average_before"] = Number(plan.AverageBefore);
    out["average_after"] = Number(plan.AverageAfter);
    out["evaluations"] = plan.Evaluations;
    out["seconds"] = Number(plan.Seconds);
    out["complete"] = plan.Complete;
    std::cout << JsonText(out) << '\n';
}

// The planned build written as a comparison file.
bool WritePlan(Workspace& ws, const PlanQuestion& q, const Plan& plan, const std::string& out,
               const std::filesystem::path& programFolder) {
    ws.CurrentComparison = q.Comparison;
    SilentEditorView view;
    RecalcQueue queue;
    SelectionTray tray(ws, view);
    BuildEditor editor(ws, queue, view, tray);
    editor.BuildPowers(q.Entry);
    ApplyPlan(editor, tray, plan);
    RecentFiles recent;
    const FileOutcome saved = SaveSet(ws, ShownComparison{q.Comparison, q.Entry},
                                      std::filesystem::absolute(out), programFolder, recent);
    if (!saved.Ok) std::cerr << SaveErrorText << '\n' << saved.Reason << '\n';
    return saved.Ok;
}

int Run(const PlanArgs& args, const CliContext& context) {
    PlanQuestion q;
    const auto goal = GoalNamed(args.Goal);
    if (!goal) return 2;
    q.Goal = *goal;
    q.Tray.TrayGrade = GradeNamed(args.Grade);
    if (q.Tray.TrayGrade == egNone) {
        std::cerr << "Unknown grade: " << args.Grade << " (TO, DO, SO, HO, IO or 1..5)\n";
        return 2;
    }
    if (EqualsNoCase(args.Sets, "none")) {
        q.Sets = PlanSets::None;
    } else if (EqualsNoCase(args.Sets, "tray")) {
        q.Sets = PlanSets::Tray;
    } else if (EqualsNoCase(args.Sets, "any")) {
        q.Sets = PlanSets::Any;
    } else {
        std::cerr << "Unknown --sets: " << args.Sets << " (none, tray or any)\n";
        return 2;
    }
    q.KeepPowers = args.KeepPowers;
    q.Threads = args.Threads;
    q.Seconds = args.Seconds;
    q.Restarts = args.Restarts;
    q.Seed = args.Seed;

    int status = 0;
    const auto opened = OpenGoalFile(args.Goal, context, status);
    if (!opened) return status;
    StartupRun& run = *opened->Run;
    Workspace& ws = *run.Model;
    q.Comparison = 1;
    q.Entry = opened->Entry;
    q.ShareSupport = run.Prefs.SharedSupport;
    PlanControl control;
    const Plan plan = MakePlan(ws, run.Prefs.Ratios, q, control);
    if (args.Json) {
        PrintJson(plan, q);
    } else {
        PrintTable(plan, q);
    }
    if (!args.Out.empty() && !WritePlan(ws, q, plan, args.Out, opened->ProgramFolder)) return 2;
    return 0;
}

const VerbRegistrar planVerb([](CLI::App& app, CliContext& context) {
    auto args = std::make_shared<PlanArgs>();
    auto* verb = app.add_subcommand("plan", "Search the slotting and power choices that raise an entry's "
                                            "sustainable damage most within the slot budget");
    AddGoalOptions(*verb, args->Goal);
    verb->add_option("--grade", args->Grade, "Grade of new enhancements: TO, DO, SO, HO or IO (default SO)");
    verb->add_option("--sets", args->Sets,
                     "Invention set pieces: none, tray (the set remembered for each class) or any");
    verb->add_flag("--keep-powers", args->KeepPowers, "Switch no power on or off");
    verb->add_option("--threads", args->Threads,
                     "Worker threads (default: one per core, at most one per two restarts)")
        ->check(CLI::Range(0, 256));
    verb->add_option("--seconds", args->Seconds, "Time limit in seconds")->check(CLI::Range(0.0, 3600.0));
    verb->add_option("--restarts", args->Restarts,
                     "Searches: from the build and from random variations of it")
        ->check(CLI::Range(1, 100000));
    verb->add_option("--seed", args->Seed, "Seed of the random variations");
    verb->add_flag("--json", args->Json, "Print JSON");
    verb->add_option("--out", args->Out, "Write the planned build to this comparison file");
    verb->callback([args, &context] { context.ExitCode = Run(*args, context); });
});

} // namespace

} // namespace vt::cli
