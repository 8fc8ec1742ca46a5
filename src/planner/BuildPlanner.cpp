#include "planner/BuildPlanner.h"

#include "editor/BuildEditor.h"
#include "editor/SelectionTray.h"
#include "model/Workspace.h"
#include "planner/PlanClicks.h"
#include "planner/PlanSearch.h"
#include "planner/PlanSteps.h"
#include "planner/PlanTrial.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace vt {

namespace {

using Clock = std::chrono::steady_clock;

// Each worker holds a scratch copy of the comparison (a few megabytes): by
// default one per core, but no more than it takes for each to run two
// searches, which ends no later when the searches take alike.
int WorkerCount(const PlanQuestion& q) {
    const int restarts = std::max(1, q.Restarts);
    if (q.Threads > 0) return std::min(q.Threads, restarts);
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp((restarts + 1) / 2, 1, cores);
}

} // namespace

bool PlanFits(const PlanQuestion& q) {
    return q.Comparison >= 1 && q.Comparison < LoadBuffer && q.Entry >= 1 && q.Entry <= ArchetypeCount &&
           GoalFits(q.Goal) && q.Restarts >= 1;
}

Plan MakePlan(const Workspace& ws, const DamageRatioSettings& ratios, const PlanQuestion& question,
              PlanControl& control) {
    const Clock::time_point begin = Clock::now();
    Plan plan;
    if (!PlanFits(question)) return plan;
    SearchLimits limits;
    limits.Control = &control;
    limits.Deadline = begin + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(std::max(0.0, question.Seconds)));

    // The work is split by search, never by race: search i depends only on the
    // question, the seed and i, whichever worker takes it. Each worker keeps
    // only its best search (of equal figures the lowest numbered), so the
    // memory does not grow with the number of searches.
    const int workerCount = WorkerCount(question);
    std::vector<std::optional<SearchResult>> bests(static_cast<std::size_t>(workerCount));
    std::vector<int> bestNumbers(static_cast<std::size_t>(workerCount), 0);
    std::atomic<int> next{0};
    auto work = [&](int w) {
        PlanTrial trial(ws, ratios, question);
        const PlanTrial::State start = trial.Save();
        std::optional<SearchResult>& kept = bests[static_cast<std::size_t>(w)];
        for (int i = next++; i < question.Restarts && !limits.Reached(); i = next++) {
            SearchResult result = Search(trial, start, ratios, i, question.Seed, limits);
            if (result.Finished) control.RestartsDone.fetch_add(1);
            if (!kept || result.Figure > kept->Figure) {
                kept = std::move(result);
                bestNumbers[static_cast<std::size_t>(w)] = i;
            }
        }
    };
    std::vector<std::thread> workers;
    for (int w = 1; w < workerCount; ++w) workers.emplace_back(work, w);
    work(0);
    for (std::thread& worker : workers) worker.join();

    const SearchResult* best = nullptr;
    int bestNumber = 0;
    for (std::size_t w = 0; w < bests.size(); ++w) {
        const std::optional<SearchResult>& result = bests[w];
        if (!result) continue;
        const bool better = !best || result->Figure > best->Figure ||
                            (result->Figure == best->Figure && bestNumbers[w] < bestNumber);
        if (better) {
            best = &*result;
            bestNumber = bestNumbers[w];
        }
    }

    PlanTrial trial(ws, ratios, question);
    const BuildScore before = trial.Score();
    plan.Before = before.Goal;
    plan.AverageBefore = before.Average;
    // Cut short, the plan must come back at once: its steps in the first order
    // the rules accept instead of the best first.
    if (best) plan.Steps = StepsTowards(trial, best->Build.Build, limits);
    plan.After = plan.Steps.empty() ? plan.Before : plan.Steps.back().After;
    plan.AverageAfter = plan.Steps.empty() ? plan.AverageBefore : plan.Steps.back().AverageAfter;
    plan.RestartsDone = control.RestartsDone.load();
    plan.Complete = plan.RestartsDone == question.Restarts && !limits.Reached();
    plan.Evaluations = control.Evaluations.load();
    plan.Seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    return plan;
}

bool ApplyStep(BuildEditor& editor, SelectionTray& tray, const BuildChange& change) {
    if (EmptiesSlot(change)) {
        editor.SlotRightClick(change.Column, change.Position, change.Slot, MouseButton::Right);
        return true;
    }
    return ApplyChange(editor, tray, change);
}

void ApplyPlan(BuildEditor& editor, SelectionTray& tray, const Plan& plan) {
    for (const PlanStep& step : plan.Steps) ApplyStep(editor, tray, step.Change);
}

std::string StepKindText(const BuildChange& change) {
    if (EmptiesSlot(change)) return "Empty slot";
    return ChangeKindText(change.Kind);
}

} // namespace vt
