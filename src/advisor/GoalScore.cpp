#include "advisor/GoalScore.h"

#include "engine/ATResults.h"
#include "model/BuildPositions.h"
#include "model/Tables.h"

namespace vt {

namespace {

constexpr int RankMixRow = BreakdownRankCount - 1;

BuildScore FiguresOf(const Engine& engine, int c, int entry, const AdviceGoal& goal) {
    return BuildScore{GoalFigure(engine, c, entry, goal), GoalFigure(engine, c, entry, AdviceGoal{})};
}

} // namespace

bool GoalFits(const AdviceGoal& goal) {
    if (goal.Type < 0 || goal.Type > AverageType) return false;
    if (goal.Level == AllLevels) return goal.Rank == AllRanks;
    if (goal.Level < 0 || goal.Level >= LevelDiffCount) return false;
    return goal.Rank == AllRanks || (goal.Rank >= 0 && goal.Rank < RankMixRow);
}

bool IsAverageGoal(const AdviceGoal& goal) {
    return goal == AdviceGoal{};
}

std::string GoalText(const AdviceGoal& goal) {
    std::string text(DamageTypeNames[goal.Type == AverageType ? 0 : goal.Type + 1]);
    if (goal.Level == AllLevels) return text;
    text += " vs ";
    text += goal.Rank == AllRanks ? "all ranks" : std::string(RankNames[goal.Rank]);
    return text + " at +" + std::to_string(goal.Level);
}

double GoalFigure(const Engine& engine, int c, int entry, const AdviceGoal& goal) {
    if (goal.Level == AllLevels) return engine.Results[1][c][entry].Sustainable[goal.Type];
    const int rank = goal.Rank == AllRanks ? RankMixRow : goal.Rank;
    return engine.Breakdown[1][c][entry][goal.Level][rank].Sustain[goal.Type];
}

std::vector<int> SupportReach(const Engine& engine, int c, int k) {
    std::vector<int> reach;
    for (int e = 1; e <= MainArchetypeCount; ++e)
        if (TakesSupport(engine, e, k) && EntryPresent(engine.Model, c, e)) reach.push_back(e);
    return reach;
}

void ComputeSupportEntries(Engine& engine, int c) {
    for (int k = MainArchetypeCount + 1; k <= ArchetypeCount; ++k) ATResults(engine, c, k);
}

BuildScore ScoreBuild(Engine& engine, int c, int entry, const AdviceGoal& goal,
                      const std::vector<int>& reach) {
    ATResults(engine, c, entry);
    if (entry <= MainArchetypeCount) return FiguresOf(engine, c, entry, goal);
    BuildScore sum;
    for (const int e : reach) {
        ATResults(engine, c, e);
        const BuildScore score = FiguresOf(engine, c, e, goal);
        sum.Goal += score.Goal;
        sum.Average += score.Average;
    }
    const auto count = static_cast<double>(reach.size());
    return BuildScore{sum.Goal / count, sum.Average / count};
}

} // namespace vt
