#include "advisor/BuildAdvisor.h"

#include "model/BuildPositions.h"
#include "model/Workspace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt {

AdviceRanking RankChanges(const Workspace& ws, const DamageRatioSettings& ratios,
                          const AdviceQuestion& question, const std::function<bool()>& stopped) {
    return RankChanges(std::make_unique<Workspace>(ws), ratios, question, stopped);
}

AdviceRanking RankChanges(std::unique_ptr<Workspace> scratch, const DamageRatioSettings& ratios,
                          const AdviceQuestion& question, const std::function<bool()>& stopped) {
    const int c = question.Comparison;
    const int at = question.Entry;
    AdviceRanking ranking;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ranking.Before = BuildScore{nan, nan};
    if (c < 1 || c >= LoadBuffer || at < 1 || at > ArchetypeCount || !GoalFits(question.Goal)) return ranking;

    ChangeTrials trials(*scratch, ratios, question.ShareSupport, c, at, question.Tray, question.Goal);
    ranking.Before = trials.StartScore();
    ranking.Reach = static_cast<int>(trials.Reach().size());
    const BuildScore& before = ranking.Before;
    const auto& build = scratch->Build[c][at];
    for (const BuildChange& change : trials.Candidates()) {
        if (stopped && stopped()) break;
        TrialOutcome outcome = trials.Try(change);
        if (!outcome.Made) continue;
        if (!outcome.WithinBudget) {
            ++ranking.OverBudget;
            continue;
        }
        const BuildScore& after = outcome.Score;
        if (!std::isfinite(after.Goal) || !std::isfinite(before.Goal)) continue;
        Advice advice;
        advice.Change = change;
        advice.PowerIndex = PowerAt(build[change.Column][change.Position]);
        advice.Before = before.Goal;
        advice.After = after.Goal;
        advice.Gain = after.Goal - before.Goal;
        if (!(advice.Gain > 0)) continue;
        advice.Percent = before.Goal > 0 ? 100 * advice.Gain / before.Goal : 0;
        advice.AverageBefore = before.Average;
        advice.AverageAfter = after.Average;
        advice.SideEffects = std::move(outcome.SideEffects);
        ranking.Changes.push_back(std::move(advice));
    }
    std::stable_sort(ranking.Changes.begin(), ranking.Changes.end(),
                     [](const Advice& a, const Advice& b) { return a.Gain > b.Gain; });
    if (question.Top > 0 && ranking.Changes.size() > static_cast<std::size_t>(question.Top))
        ranking.Changes.resize(static_cast<std::size_t>(question.Top));
    return ranking;
}

} // namespace vt
