// "Plan" on the shipped defaults: the evaluation the search repeats (one
// change clicked on a scratch build, the entry scored, the build put back), on
// one thread and on every core, and a whole plan of one entry with the default
// time limit and the peak memory it adds to what was resident before it.
#include "ShippedDefaults.h"
#include "planner/BuildPlanner.h"
#include "planner/PlanTrial.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <thread>

namespace vt {
namespace {

constexpr int Batch = 10000; // evaluations of one iteration

// Replacements of each filled slot by every other class its power accepts.
std::vector<BuildChange> Changes(const PlanTrial& trial, const Workspace& ws, int c) {
    std::vector<BuildChange> changes;
    for (int g = 1; g <= ColumnCount; ++g)
        for (int n = 1; n <= PositionCount; ++n) {
            if (!trial.Available().Slots[g][n]) continue;
            const BuildSlotRecord& position = trial.Build()[g][n];
            const PowerRecord& base = ws.Powers[c][position.PowerIndex][Base];
            for (int k = 1; k <= EnhSlotCount; ++k)
                for (int x = 1; x <= EnhClassCount; ++x)
                    if (position.Slots[k].Class != ecNone && position.Slots[k].Class != x && base.Accepts[x])
                        changes.push_back(
                            {ChangeKind::ReplaceSlot, g, n, k, EnhSlotRecord{x, egSO, 0, 0, 0}});
        }
    return changes;
}

// Arguments: the worker threads (0: one per core); the Invulnerability Tanker of the defaults.
void BM_PlanEvaluations(benchmark::State& state) {
    Preferences prefs;
    const auto ws = ShippedDefaults(state, prefs);
    if (!ws) return;
    PlanQuestion q;
    q.Entry = 5;
    const int threads = state.range(0) > 0
                            ? static_cast<int>(state.range(0))
                            : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::unique_ptr<PlanTrial>> trials;
    for (int t = 0; t < threads; ++t) trials.push_back(std::make_unique<PlanTrial>(*ws, prefs.Ratios, q));
    const std::vector<BuildChange> changes = Changes(*trials[0], *ws, 1);
    const PlanTrial::State start = trials[0]->Save();
    double sink = 0;
    for (auto _ : state) {
        std::vector<std::thread> workers;
        std::vector<double> sums(static_cast<std::size_t>(threads));
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&, t] {
                PlanTrial& trial = *trials[static_cast<std::size_t>(t)];
                for (int i = t; i < Batch; i += threads) {
                    trial.Apply(changes[static_cast<std::size_t>(i) % changes.size()]);
                    sums[static_cast<std::size_t>(t)] += trial.Score().Goal;
                    trial.Restore(start);
                }
            });
        for (std::thread& worker : workers) worker.join();
        for (const double s : sums) sink += s;
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * Batch);
    state.counters["threads"] = threads;
}
BENCHMARK(BM_PlanEvaluations)
    ->Name("BM_PlanEvaluationsOneThread")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PlanEvaluations)
    ->Name("BM_PlanEvaluationsAllCores")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// The memory resident now, from /proc/self/statm.
double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// What one plan adds to the memory resident before it, measured in a child
// process of its own so that no earlier run's peak hides it.
double PlanPeakMiB(const Workspace& ws, const Preferences& prefs, const PlanQuestion& q) {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        const double before = ResidentMiB();
        PlanControl control;
        MakePlan(ws, prefs.Ratios, q, control);
        const double above = PeakMiB() - before;
        _exit(write(channel[1], &above, sizeof above) == sizeof above ? 0 : 1);
    }
    double above = -1;
    if (child > 0 && read(channel[0], &above, sizeof above) != sizeof above) above = -1;
    if (child > 0) waitpid(child, nullptr, 0);
    close(channel[0]);
    close(channel[1]);
    return above;
}

// Arguments: the archetype entry of the Issue 11 default comparison.
void BM_PlanShippedDefaults(benchmark::State& state) {
    Preferences prefs;
    const auto ws = ShippedDefaults(state, prefs);
    if (!ws) return;
    PlanQuestion q;
    q.Entry = static_cast<int>(state.range(0));
    Plan plan;
    for (auto _ : state) {
        PlanControl control;
        plan = MakePlan(*ws, prefs.Ratios, q, control);
    }
    state.counters["peak_mib_above"] = PlanPeakMiB(*ws, prefs, q);
    state.counters["gain"] = plan.After - plan.Before;
    state.counters["steps"] = static_cast<double>(plan.Steps.size());
}
// Blaster, Invulnerability Tanker, Dark Armor Scrapper, Willpower Stalker.
BENCHMARK(BM_PlanShippedDefaults)
    ->Arg(1)
    ->Arg(5)
    ->Arg(8)
    ->Arg(26)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace
} // namespace vt
