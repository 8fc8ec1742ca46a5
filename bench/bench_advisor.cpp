// "What next?" on the shipped defaults: the whole ranking of one archetype
// entry, the one the window recomputes after every recalculation. A support
// entry's ranking recomputes, for every change, each main entry its buffs reach.
#include "ShippedDefaults.h"
#include "advisor/BuildAdvisor.h"

#include <benchmark/benchmark.h>

namespace vt {
namespace {

// Arguments: the archetype entry of the Issue 11 default comparison.
void Advise(benchmark::State& state) {
    Preferences prefs;
    const auto ws = ShippedDefaults(state, prefs);
    if (!ws) return;
    AdviceQuestion question;
    question.Comparison = 1;
    question.Entry = static_cast<int>(state.range(0));
    std::size_t changes = 0;
    for (auto _ : state) {
        const AdviceRanking ranking = RankChanges(*ws, prefs.Ratios, question);
        changes = ranking.Changes.size();
        benchmark::DoNotOptimize(ranking.Changes.data());
    }
    state.counters["changes"] = static_cast<double>(changes);
}

void BM_AdviseShippedDefaults(benchmark::State& state) {
    Advise(state);
}
// Blaster, Invulnerability Tanker, Dark Armor Scrapper, Willpower Stalker.
BENCHMARK(BM_AdviseShippedDefaults)->Arg(1)->Arg(5)->Arg(8)->Arg(26)->Unit(benchmark::kMillisecond);

void BM_AdviseSupport(benchmark::State& state) {
    Advise(state);
}
// Defender, Controller, Corruptor.
BENCHMARK(BM_AdviseSupport)->Arg(27)->Arg(28)->Arg(29)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vt
