#include "editor/BulkOperations.h"

#include "editor/BuildAvailability.h"
#include "editor/BuildEditor.h"
#include "editor/EditMenu.h"
#include "editor/EditorMessages.h"
#include "editor/EditorView.h"
#include "editor/SelectionTray.h"
#include "engine/RecalcQueue.h"
#include "model/BuildLayout.h"
#include "model/BuildPositions.h"
#include "model/EnhancePowers.h"
#include "model/SetBonuses.h"
#include "model/Tables.h"
#include "model/Workspace.h"

#include <string>
#include <string_view>

namespace vt {

namespace {

using namespace layout;

// A copy takes the power's state and its slots; the layout and the
// invention-set flags of the target stay.
void CopyPosition(const BuildSlotRecord& from, BuildSlotRecord& to) {
    to.Active = from.Active;
    to.Slots = from.Slots;
}

template <class F> void ForEachPosition(EntryBuildTable& build, F f) {
    for (int g = 1; g <= ColumnCount; ++g)
        for (int n = 1; n <= PositionCount; ++n) f(build[g][n]);
}

template <class F> void ForEachFilledSlot(EntryBuildTable& build, F f) {
    ForEachPosition(build, [&f](BuildSlotRecord& position) {
        for (int k = 1; k <= EnhSlotCount; ++k)
            if (position.Slots[k].Class != ecNone) f(position.Slots[k]);
    });
}

struct Where {
    int Column = 0;
    int Position = 0;
};

// Where each class keeps its Rest power; support classes have none.
Where RestPosition(int archetypeClass) {
    switch (archetypeClass) {
    case TankerClass:
        return {SecondaryColumn, 1};
    case ScrapperClass:
        return {PrimaryColumn, 5};
    case BlasterClass:
    case KheldianClass:
        return {PrimaryColumn, 1};
    case BruteClass:
    case StalkerClass:
        return {PrimaryColumn, 3};
    default:
        return {};
    }
}

// Granite Armor and Rooted keep a Stone Armor character on the ground.
struct StoneArmorCheck {
    int At;
    int DefenceColumn;
    int PoolPosition;
    std::string_view Message;
};
constexpr StoneArmorCheck StoneArmorChecks[] = {
    {StoneTanker, PrimaryColumn, Hover, TankerHoverText},
    {StoneTanker, PrimaryColumn, CombatJumping, TankerCombatJumpingText},
    {StoneBrute, SecondaryColumn, Hover, BruteHoverText},
    {StoneBrute, SecondaryColumn, CombatJumping, BruteCombatJumpingText},
};

} // namespace

bool BulkOperations::OnScreen() const {
    return IsBuildPosition(ws_.CurrentComparison, ws_.CurrentArchetype, 1, 1);
}

EditMenuState BulkOperations::Offered() const {
    return OnScreen() ? EditMenuEnabled(ws_.CurrentArchetype, editor_.Available()) : EditMenuState{};
}

void BulkOperations::CopyPoolPowersClick() {
    const int c = ws_.CurrentComparison;
    const int at = ws_.CurrentArchetype;
    if (!Offered().CopyPoolPowers) return;
    auto& build = ws_.Build[c];
    for (int t = 1; t <= MainArchetypeCount; ++t) {
        if (t == at || !ArchetypePresent(ws_, c, t)) continue;
        // Peacebringer and Warshade have no power at the first pool position.
        const bool skipFirst = ArchetypeClass[at] == KheldianClass || ArchetypeClass[t] == KheldianClass;
        for (int n = skipFirst ? 2 : 1; n <= PositionCount; ++n)
            CopyPosition(build[at][PoolColumn][n], build[t][PoolColumn][n]);
    }
    CorrectStoneArmor(build[at][PoolColumn][Hover].Active, build[at][PoolColumn][CombatJumping].Active);
    FinishCopy();
}

void BulkOperations::CorrectStoneArmor(bool hoverOn, bool combatJumpingOn) {
    const int c = ws_.CurrentComparison;
    for (const StoneArmorCheck& check : StoneArmorChecks) {
        const bool copiedOn = check.PoolPosition == Hover ? hoverOn : combatJumpingOn;
        auto& target = ws_.Build[c][check.At];
        const bool grounded =
            target[check.DefenceColumn][GraniteArmor].Active || target[check.DefenceColumn][Rooted].Active;
        if (!copiedOn || !grounded) continue;
        target[PoolColumn][check.PoolPosition].Active = false;
        if (check.At == ws_.CurrentArchetype) editor_.RedrawPosition(PoolColumn, check.PoolPosition);
        view_.ShowInformation(std::string(check.Message));
    }
}

void BulkOperations::CopyPrimaryPowers(int archetypeClass, bool onlyWithSecondary) {
    const int c = ws_.CurrentComparison;
    const int at = ws_.CurrentArchetype;
    auto& build = ws_.Build[c];
    for (int t = 1; t <= ArchetypeCount; ++t) {
        if (t == at || ArchetypeClass[t] != archetypeClass) continue;
        if (onlyWithSecondary && ws_.Powers[c][PowerAt(build[t][2][1])][Base].Unavailable) continue;
        for (int n = 1; n <= PositionCount; ++n) CopyPosition(build[at][1][n], build[t][1][n]);
    }
    FinishCopy();
}

void BulkOperations::CopyScrapperPowersClick() {
    if (!Offered().CopyScrapperPowers) return;
    CopyPrimaryPowers(ScrapperClass, false);
}

void BulkOperations::CopyBrutePowersClick() {
    if (!Offered().CopyBrutePowers) return;
    CopyPrimaryPowers(BruteClass, true);
}

void BulkOperations::CopyStalkerPowersClick() {
    if (!Offered().CopyStalkerPowers) return;
    CopyPrimaryPowers(StalkerClass, true);
}

void BulkOperations::CopyRestPowerClick() {
    const int c = ws_.CurrentComparison;
    const int at = ws_.CurrentArchetype;
    if (!Offered().CopyRestPower) return;
    auto& build = ws_.Build[c];
    const Where from = RestPosition(ArchetypeClass[at]);
    for (int t = 1; t <= MainArchetypeCount; ++t) {
        if (t == at || !ArchetypePresent(ws_, c, t)) continue;
        const Where to = RestPosition(ArchetypeClass[t]);
        CopyPosition(build[at][from.Column][from.Position], build[t][to.Column][to.Position]);
    }
    FinishCopy();
}

void BulkOperations::FinishCopy() {
    EnhancePowers(ws_, ws_.CurrentComparison);
    view_.RefreshPowerWindow();
    queue_.StackResults(MainEntriesRequest(ws_.CurrentComparison));
}

void BulkOperations::ChooseArchetypes(int& first, int& last) {
    first = 1;
    last = 0;
    if (!OnScreen()) return;
    switch (view_.AskYesNoCancel(std::string(SetOnAllText))) {
    case Answer::Yes:
        last = ArchetypeCount;
        break;
    case Answer::No:
        first = last = ws_.CurrentArchetype;
        break;
    case Answer::Cancel:
        break;
    }
}

void BulkOperations::IncludeIOClick(bool include) {
    const int c = ws_.CurrentComparison;
    int first = 0;
    int last = 0;
    ChooseArchetypes(first, last);
    if (first > last) return;
    for (int a = first; a <= last; ++a) {
        ForEachPosition(ws_.Build[c][a],
                        [include](BuildSlotRecord& position) { position.IOSetInclude = include; });
        TotalIOBonuses(ws_, c, a);
    }
    EnhancePowers(ws_, c);
    editor_.BuildPowers(ws_.CurrentArchetype, true, false);
    view_.RefreshPowerWindow();
    queue_.StackResults(ComparisonRequest(c));
}

void BulkOperations::EnhPowerSetAllClick() {
    const int grade = tray_.Selection().TrayGrade;
    if (grade < egTO || grade > egSO) return;
    int first = 0;
    int last = 0;
    ChooseArchetypes(first, last);
    if (first > last) return;
    for (int a = first; a <= last; ++a)
        ForEachFilledSlot(ws_.Build[ws_.CurrentComparison][a], [grade](EnhSlotRecord& slot) {
            if (slot.Grade >= egTO && slot.Grade <= egSO) slot.Grade = grade;
        });
    FinishSetAll();
}

void BulkOperations::EnhLevelSetAllClick() {
    const int level = tray_.Selection().TrayLevel - TrayLevelOffset;
    int first = 0;
    int last = 0;
    ChooseArchetypes(first, last);
    if (first > last) return;
    for (int a = first; a <= last; ++a)
        ForEachFilledSlot(ws_.Build[ws_.CurrentComparison][a],
                          [level](EnhSlotRecord& slot) { slot.Level = level; });
    FinishSetAll();
}

void BulkOperations::FinishSetAll() {
    editor_.BuildPowers(ws_.CurrentArchetype);
    EnhancePowers(ws_, ws_.CurrentComparison);
    view_.RefreshPowerWindow();
    view_.RefreshEnhancementWindow();
    queue_.StackResults(ComparisonRequest(ws_.CurrentComparison));
}

} // namespace vt
