// Every listed change is the change a double-click makes: on builds filled at
// random with set pieces (some of a set of another class, some of options the
// set does not use), each change of the whole ranking is applied to a fresh
// copy through the click path and the recomputed figure is the row's "after".
#include "advisor/BuildAdvisor.h"

#include "../editor/RecordingView.h"
#include "editor/BuildEditor.h"
#include "editor/SelectionTray.h"
#include "engine/ATResults.h"
#include "engine/RecalcQueue.h"
#include "model/BuildPositions.h"
#include "model/EnhancePowers.h"
#include "model/SetBonuses.h"
#include "model/Tables.h"
#include "persistence/Preferences.h"
#include "persistence/Startup.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace vt::test {
namespace {

constexpr int C = 1;

std::unique_ptr<Workspace> Shipped() {
    auto ws = MakeWorkspace();
    Preferences prefs;
    EXPECT_EQ(LoadStartupComparisons(*ws, prefs, std::string(VELTRANE_SOURCE_DIR) + "/data"), 2);
    return ws;
}

// A random build of entry at: powers on and off, slots empty, single origin,
// Hamidon-type or invention pieces of any set and option, whatever their class.
void Scramble(Workspace& ws, int at, std::mt19937& random) {
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::vector<int> sets;
    for (int j = 1; j <= IOSetCount; ++j)
        if (ws.IOSets[C][j].Valid) sets.push_back(j);
    for (int g = 1; g <= ColumnCount; ++g)
        for (int n = 1; n <= PositionCount; ++n) {
            BuildSlotRecord& position = ws.Build[C][at][g][n];
            if (PowerAt(position) == 0) continue;
            position.Active = pick(0, 2) != 0;
            const PowerRecord& base = ws.Powers[C][PowerAt(position)][Base];
            std::vector<int> classes;
            for (int x = 1; x <= EnhClassCount; ++x)
                if (base.Accepts[x]) classes.push_back(x);
            for (int k = 1; k <= EnhSlotCount; ++k) {
                EnhSlotRecord& slot = position.Slots[k];
                slot = EnhSlotRecord{};
                const int kind = pick(0, 5);
                if (kind < 2 || classes.empty()) continue;
                slot.Class = classes[static_cast<std::size_t>(pick(0, static_cast<int>(classes.size()) - 1))];
                slot.Level = pick(-3, 3);
                if (kind == 2) {
                    slot.Grade = egSO;
                } else if (kind == 3) {
                    slot.Grade = egHO;
                    slot.SetIndex = pick(1, 3) * 10 + slot.Class;
                    slot.Option = 1;
                } else {
                    slot.Grade = egIO;
                    slot.SetIndex =
                        sets[static_cast<std::size_t>(pick(0, static_cast<int>(sets.size()) - 1))];
                    slot.Option = pick(1, OptionCount);
                }
            }
        }
    TotalIOBonuses(ws, C, at);
    EnhancePowers(ws, C);
}

// The goal's figure of the entry after a full recalculation of the comparison:
// for a support entry, the mean over the main entries that take its buffs.
double Recomputed(const Workspace& ws, const DamageRatioSettings& ratios, int at, const AdviceGoal& goal) {
    auto engine = MakeEngine(ws, ratios);
    ATAllResults(*engine, C);
    if (at <= MainArchetypeCount) return GoalFigure(*engine, C, at, goal);
    double sum = 0;
    int count = 0;
    for (int e = 1; e <= MainArchetypeCount; ++e) {
        if (!TakesSupport(*engine, e, at) || !EntryPresent(ws, C, e)) continue;
        sum += GoalFigure(*engine, C, e, goal);
        ++count;
    }
    return sum / count;
}

struct Case {
    int Entry;
    unsigned Seed;
    AdviceGoal Goal;
};

class ListedChangeTest : public ::testing::TestWithParam<Case> {};

TEST_P(ListedChangeTest, ApplyingEachListedChangeGivesItsAfterFigure) {
    const Case& param = GetParam();
    const std::unique_ptr<Workspace> start = Shipped();
    std::mt19937 random(param.Seed);
    Scramble(*start, param.Entry, random);
    start->CurrentComparison = C;
    DamageRatioSettings ratios;

    AdviceQuestion q;
    q.Comparison = C;
    q.Entry = param.Entry;
    q.Goal = param.Goal;
    q.Top = 0;
    // The tray holds an invention piece of a set of its own class.
    for (int j = 1; j <= IOSetCount; ++j) {
        const EnhSetRecord& set = start->IOSets[C][j];
        if (set.Valid && set.IsSet && set.Options[2].Used) {
            q.Tray = TraySelection{set.Class, egIO, 4, j, 2};
            break;
        }
    }
    const AdviceRanking ranking = RankChanges(*start, ratios, q);
    ASSERT_FALSE(ranking.Changes.empty());
    for (const Advice& advice : ranking.Changes) {
        const BuildChange& change = advice.Change;
        SCOPED_TRACE(ChangeKindText(change.Kind) + " " + std::to_string(change.Column) + "." +
                     std::to_string(change.Position) + " slot " + std::to_string(change.Slot));
        auto ws = std::make_unique<Workspace>(*start);
        RecalcQueue queue;
        RecordingView view;
        SelectionTray tray(*ws, view);
        BuildEditor editor(*ws, queue, view, tray);
        editor.BuildPowers(param.Entry);
        EXPECT_TRUE(ApplyChange(editor, tray, change));
        EXPECT_TRUE(view.Messages.empty());
        if (change.Slot != 0) {
            const EnhSlotRecord& placed =
                ws->Build[C][param.Entry][change.Column][change.Position].Slots[change.Slot];
            EXPECT_EQ(placed, change.Enhancement) << "the slot holds what the row says";
        }
        EXPECT_EQ(Recomputed(*ws, ratios, param.Entry, q.Goal), advice.After);
    }
}

INSTANTIATE_TEST_SUITE_P(GeneratedBuilds, ListedChangeTest,
                         ::testing::Values(Case{5, 1, {}}, Case{1, 2, {}}, Case{8, 3, {dtFire, 2, 1}},
                                           Case{26, 4, {}}, Case{14, 5, {dtSmash}}, Case{5, 6, {}},
                                           Case{27, 7, {}}));

} // namespace
} // namespace vt::test
