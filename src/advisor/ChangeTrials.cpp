#include "advisor/ChangeTrials.h"

#include "editor/BuildAvailability.h"
#include "editor/BuildEditor.h"
#include "editor/SelectionTray.h"
#include "editor/SilentEditorView.h"
#include "engine/RecalcQueue.h"
#include "engine/SurvivalMemo.h"
#include "model/BuildLayout.h"
#include "model/BuildPositions.h"
#include "model/Tables.h"

#include <algorithm>
#include <utility>

namespace vt {

namespace {

// The part of the workspace an edit of the entry can change.
struct Snapshot {
    PowerTable Powers;
    BuildTable Build;
    OneBased<BonusTotalsRecord, ArchetypeCount> Totals;

    Snapshot(const Workspace& ws, int c)
        : Powers(ws.Powers[c]), Build(ws.Build[c]), Totals(ws.BonusTotals[c]) {}
    void Restore(Workspace& ws, int c) const {
        ws.Powers[c] = Powers;
        ws.Build[c] = Build;
        ws.BonusTotals[c] = Totals;
    }
};

} // namespace

struct ChangeTrials::Scratch {
    Scratch(Workspace& scratch, const DamageRatioSettings& ratios, int c)
        : ws(scratch), tray(scratch, view), editor(scratch, queue, view, tray),
          engine(MakeEngine(scratch, ratios)), kept(scratch, c), start(scratch, c) {
        // The trials change nothing but the entry's build.
        engine->Kept = &kept;
    }

    Workspace& ws;
    SilentEditorView view;
    RecalcQueue queue;
    SelectionTray tray;
    BuildEditor editor;
    std::unique_ptr<Engine> engine;
    KeptHitFactors kept;
    Snapshot start;
    TrayState trayStart;
};

ChangeTrials::ChangeTrials(Workspace& scratch, const DamageRatioSettings& ratios, bool shareSupport, int c,
                           int entry, const TraySelection& tray, const AdviceGoal& goal)
    : c_(c), entry_(entry), goal_(goal) {
    scratch.CurrentComparison = c;
    s_ = std::make_unique<Scratch>(scratch, ratios, c);
    s_->editor.BuildPowers(entry);
    // Drawing the grid switches on the powers that cannot be off: that is
    // the build the window shows, and the one every trial starts from.
    s_->start = Snapshot(scratch, c);
    TrayState held = s_->tray.State();
    held.Selection = tray;
    s_->tray.Restore(held);
    s_->trayStart = s_->tray.State();

    s_->engine->ShareSupport = shareSupport;
    ComputeSupportEntries(*s_->engine, c);
    if (entry > MainArchetypeCount) reach_ = SupportReach(*s_->engine, c, entry);
    startScore_ = ScoreBuild(*s_->engine, c, entry, goal, reach_);
    startSlots_ = CountSlots(scratch, c, entry);
}

ChangeTrials::~ChangeTrials() = default;

std::vector<BuildChange> ChangeTrials::Candidates() {
    const Workspace& ws = s_->ws;
    SelectionTray& tray = s_->tray;
    const Availability& available = s_->editor.Available();
    const TraySelection& start = s_->trayStart.Selection;

    // What the tray holds after a click on a class icon, from the start or
    // from a slot picked up.
    auto withClass = [&](const EnhSlotRecord* picked, int enhClass) {
        tray.Restore(s_->trayStart);
        if (picked) tray.PickUp(*picked);
        tray.TrayClick(TrayRow::Class, enhClass);
        return PlacedBy(tray.Selection());
    };
    OneBased<EnhSlotRecord, EnhClassCount> fills{};
    for (int x = 1; x <= EnhClassCount; ++x) fills[x] = withClass(nullptr, x);
    std::vector<std::pair<EnhSlotRecord, OneBased<EnhSlotRecord, EnhClassCount>>> replacements;
    auto replacementsOf = [&](const EnhSlotRecord& slot) -> const OneBased<EnhSlotRecord, EnhClassCount>& {
        for (const auto& [held, made] : replacements)
            if (held == slot) return made;
        OneBased<EnhSlotRecord, EnhClassCount> made{};
        for (int x = 1; x <= EnhClassCount; ++x) made[x] = withClass(&slot, x);
        replacements.emplace_back(slot, made);
        return replacements.back().second;
    };

    std::vector<EnhSlotRecord> pieces;
    if (start.TrayGrade == egIO && start.TraySet >= 1 && start.TraySet <= IOSetCount) {
        const EnhSetRecord& set = ws.IOSets[c_][start.TraySet];
        if (set.Valid && set.IsSet)
            for (int o = 1; o <= OptionCount; ++o)
                if (set.Options[o].Used)
                    pieces.push_back(
                        EnhSlotRecord{set.Class, egIO, start.TrayLevel - TrayLevelOffset, start.TraySet, o});
    }

    std::vector<BuildChange> changes;
    const ComparisonRecord& comparison = ws.Comparisons[c_];
    for (int g = 1; g <= ColumnCount; ++g) {
        for (int n = 1; n <= PositionCount; ++n) {
            if (!IsBuildPosition(c_, entry_, g, n) || !available.Power[g][n]) continue;
            const BuildSlotRecord& position = ws.Build[c_][entry_][g][n];
            if (position.PowerKey < 1 || position.PowerKey > PowerKeyCount) continue;
            // A power the character's level has not reached counts for nothing.
            if (comparison.PlayerLevel < AvailableLevel[position.PowerKey]) continue;
            const PowerRecord& base = ws.Powers[c_][PowerAt(position)][Base];
            if (!(base.Inherent && base.AlwaysOn))
                changes.push_back(
                    {position.Active ? ChangeKind::PowerOff : ChangeKind::PowerOn, g, n, 0, {}});
            if (!available.Slots[g][n]) continue;

            for (int k = 1; k <= EnhSlotCount; ++k) {
                const EnhSlotRecord& slot = position.Slots[k];
                const bool empty = slot.Class == ecNone;
                // Slots that hold the same (or nothing) change alike: the first stands for all.
                bool seen = false;
                for (int earlier = 1; earlier < k; ++earlier) {
                    const EnhSlotRecord& other = position.Slots[earlier];
                    seen = seen || (empty ? other.Class == ecNone : other == slot);
                }
                if (seen) continue;
                const ChangeKind kind = empty ? ChangeKind::FillSlot : ChangeKind::ReplaceSlot;
                std::vector<EnhSlotRecord> options;
                for (int x = 1; x <= EnhClassCount; ++x) {
                    if (!base.Accepts[x]) continue;
                    if (empty)
                        options.push_back(fills[x]);
                    else if (x != slot.Class)
                        options.push_back(replacementsOf(slot)[x]);
                }
                options.insert(options.end(), pieces.begin(), pieces.end());
                for (auto it = options.begin(); it != options.end(); ++it) {
                    // A set grade with no set chosen is refused by the click.
                    if (layout::IsSetGrade(it->Grade) && it->SetIndex == 0) continue;
                    if (*it == slot || std::find(options.begin(), it, *it) != it) continue;
                    changes.push_back({kind, g, n, k, *it});
                }
            }
        }
    }
    tray.Restore(s_->trayStart);
    return changes;
}

TrialOutcome ChangeTrials::Try(const BuildChange& change) {
    Workspace& ws = s_->ws;
    s_->start.Restore(ws, c_);
    s_->view.Refused = false;
    TrialOutcome outcome;
    const bool clicked = ApplyChange(s_->editor, s_->tray, change);
    const auto& before = s_->start.Build[entry_];
    const auto& after = ws.Build[c_][entry_];
    if (!clicked || s_->view.Refused || after == before) return outcome;
    outcome.Made = true;
    for (int g = 1; g <= ColumnCount; ++g)
        for (int n = 1; n <= PositionCount; ++n)
            if ((g != change.Column || n != change.Position) && after[g][n].Active != before[g][n].Active)
                outcome.SideEffects.push_back({g, n, PowerAt(after[g][n]), after[g][n].Active});
    outcome.WithinBudget = WithinSlotBudget(startSlots_, CountSlots(ws, c_, entry_));
    if (outcome.WithinBudget) outcome.Score = ScoreBuild(*s_->engine, c_, entry_, goal_, reach_);
    return outcome;
}

} // namespace vt
