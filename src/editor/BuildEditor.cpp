#include "editor/BuildEditor.h"

#include "editor/BuildPictures.h"
#include "editor/EditorMessages.h"
#include "editor/EditorView.h"
#include "editor/ExclusionRules.h"
#include "editor/SelectionTray.h"
#include "engine/RecalcQueue.h"
#include "model/BuildLayout.h"
#include "model/BuildPositions.h"
#include "model/EnhancePowers.h"
#include "model/SetBonuses.h"
#include "model/Workspace.h"

#include <string>
#include <string_view>

namespace vt {

namespace {

bool IsSlot(int k) {
    return k >= 1 && k <= EnhSlotCount;
}

bool SamePiece(const EnhSlotRecord& slot, const TraySelection& tray) {
    return slot.Class != ecNone && slot.Grade == egIO && slot.SetIndex == tray.TraySet &&
           slot.Option == tray.TrayOption;
}

// Why a slot click would be refused, or empty when the tray's enhancement fits.
std::string_view SlotRefusal(const Workspace& ws, int c, int at, int g, int n, int k,
                             const TraySelection& tray) {
    const BuildSlotRecord& position = ws.Build[c][at][g][n];
    const PowerRecord& base = ws.Powers[c][PowerAt(position)][Base];
    if (tray.TrayClass < 1 || tray.TrayClass > EnhClassCount || !base.Accepts[tray.TrayClass])
        return NotAcceptedText;
    if (layout::IsSetGrade(tray.TrayGrade) && tray.TraySet == 0) return NothingSelectedText;
    if (tray.TrayGrade != egIO || tray.TraySet < 1 || tray.TraySet > IOSetCount) return {};
    const EnhSetRecord& set = ws.IOSets[c][tray.TraySet];
    if (!set.IsSet) return {};
    for (int other = 1; other <= EnhSlotCount; ++other)
        if (other != k && SamePiece(position.Slots[other], tray)) return SetPieceUsedText;
    const bool unique =
        tray.TrayOption >= 1 && tray.TrayOption <= OptionCount && set.Options[tray.TrayOption].Unique;
    if (!unique) return {};
    for (int g2 = 1; g2 <= ColumnCount; ++g2)
        for (int n2 = 1; n2 <= PositionCount; ++n2)
            for (int k2 = 1; k2 <= EnhSlotCount; ++k2) {
                if (g2 == g && n2 == n && k2 == k) continue;
                if (SamePiece(ws.Build[c][at][g2][n2].Slots[k2], tray)) return UniqueUsedText;
            }
    return {};
}

} // namespace

bool BuildEditor::OnScreen(int g, int n) const {
    return IsBuildPosition(ws_.CurrentComparison, ws_.CurrentArchetype, g, n);
}

void BuildEditor::SwitchPower(int g, int n, bool force, bool desired) {
    if (!OnScreen(g, n)) return;
    const int c = ws_.CurrentComparison;
    const int at = ws_.CurrentArchetype;
    BuildSlotRecord& position = ws_.Build[c][at][g][n];
    const PowerRecord& base = ws_.Powers[c][PowerAt(position)][Base];
    bool value = force ? !position.Active : desired;
    // An inherent power that is always on is drawn on whatever the click did;
    // keeping it on here keeps its enhanced values in step with the picture.
    if (base.Inherent && base.AlwaysOn) value = true;
    if (value != position.Active) {
        position.Active = value;
        EnhancePower(ws_, c, at, g, n, true);
    }
    RedrawPosition(g, n);
}

void BuildEditor::PowerClick(int g, int n, bool pressedInSlotStrip) {
    if (pressedInSlotStrip || !OnScreen(g, n)) return;
    SwitchPower(g, n, true);
    for (const PowerSwitch& other : ExclusionsFor(ws_.CurrentArchetype, g, n))
        SwitchPower(other.Column, other.Position, false, other.Desired);
    SlotsUsed();
    queue_.StackResults(EntryRequest(ws_.CurrentComparison, ws_.CurrentArchetype));
}

void BuildEditor::SlotClick(int g, int n, int k) {
    if (!OnScreen(g, n) || !IsSlot(k)) return;
    const int c = ws_.CurrentComparison;
    const int at = ws_.CurrentArchetype;
    const TraySelection& tray = tray_.Selection();
    if (const std::string_view refusal = SlotRefusal(ws_, c, at, g, n, k, tray); !refusal.empty()) {
        view_.ShowInformation(std::string(refusal));
        return;
    }
    ws_.Build[c][at][g][n].Slots[k] = PlacedBy(tray);
    AfterSlotEdit(g, n, k, false);
}

void BuildEditor::SlotRightClick(int g, int n, int k, MouseButton button) {
    if (!OnScreen(g, n) || !IsSlot(k)) return;
    EnhSlotRecord& slot = ws_.Build[ws_.CurrentComparison][ws_.CurrentArchetype][g][n].Slots[k];
    if (slot.Class == ecNone) return;
    if (button == MouseButton::Right) {
        slot.Class = ecNone;
        AfterSlotEdit(g, n, k, true);
    } else if (button == MouseButton::Middle) {
        tray_.PickUp(slot);
    }
}

void BuildEditor::AfterSlotEdit(int g, int n, int k, bool emptied) {
    UpdateSlot(g, n, k);
    if (emptied) view_.ClearHoveredSlot();
    SlotsUsed();
    EnhancePower(ws_, ws_.CurrentComparison, ws_.CurrentArchetype, g, n, true);
    UpdateIOSet(g, n, true);
    view_.RefreshPowerWindow();
    view_.RefreshEnhancementWindow();
    queue_.StackResults(EntryRequest(ws_.CurrentComparison, ws_.CurrentArchetype));
}

void BuildEditor::IOSetClick(int g, int n) {
    if (!OnScreen(g, n)) return;
    const int c = ws_.CurrentComparison;
    const int at = ws_.CurrentArchetype;
    BuildSlotRecord& position = ws_.Build[c][at][g][n];
    position.IOSetInclude = !position.IOSetInclude;
    UpdateIOSet(g, n, true);
    TotalIOBonuses(ws_, c, at);
    EnhancePowers(ws_, c);
    view_.RefreshPowerWindow();
    queue_.StackResults(EntryRequest(c, at));
}

SlotCounts BuildEditor::SlotsUsed() {
    const SlotCounts counts = CountSlots(ws_, ws_.CurrentComparison, ws_.CurrentArchetype);
    view_.ShowSlotCounts(SlotsUsedText(counts), SlotsAvailableText(counts));
    return counts;
}

void BuildEditor::BuildPowers(int at, bool powersOnly, bool slotsOnly) {
    if (at < 1 || at > ArchetypeCount) return;
    ws_.CurrentArchetype = at;
    available_ = ComputeAvailability(ws_, ws_.CurrentComparison, at);
    view_.ApplyGridLook(at);
    for (int n = 1; n <= PositionCount; ++n)
        for (int g = 1; g <= ColumnCount; ++g) {
            if (!slotsOnly) {
                UpdatePower(g, n);
                UpdateIOSet(g, n, true);
            }
            if (!powersOnly)
                for (int k = 1; k <= EnhSlotCount; ++k) UpdateSlot(g, n, k);
        }
    if (powersOnly || slotsOnly) return;
    view_.DrawTitles(at);
    view_.UpdateSettings();
    view_.MenuTidy();
    SlotsUsed();
    view_.RefreshAfterBuild();
}

void BuildEditor::SelectComparison(int tabIndex) {
    const int c = tabIndex + 1;
    if (c < 1 || c >= LoadBuffer) return;
    ws_.CurrentComparison = c;
    BuildPowers(ws_.CurrentArchetype);
    tray_.SetupTray();
}

void BuildEditor::UpdatePower(int g, int n) {
    if (!OnScreen(g, n)) return;
    const int c = ws_.CurrentComparison;
    BuildSlotRecord& position = ws_.Build[c][ws_.CurrentArchetype][g][n];
    const PowerRecord& base = ws_.Powers[c][PowerAt(position)][Base];
    const bool available = available_.Power[g][n];
    // Such a power cannot stay switched off.
    if (available && base.Inherent && base.AlwaysOn) position.Active = true;
    view_.DrawPower(g, n, PowerPictureOf(ws_, c, position, available));
}

void BuildEditor::UpdateSlot(int g, int n, int k) {
    if (!OnScreen(g, n) || !IsSlot(k)) return;
    const int c = ws_.CurrentComparison;
    view_.DrawSlot(
        g, n, k, SlotPictureOf(ws_, c, ws_.Build[c][ws_.CurrentArchetype][g][n], k, available_.Slots[g][n]));
}

void BuildEditor::UpdateIOSet(int g, int n, bool visible) {
    if (!OnScreen(g, n)) return;
    const int c = ws_.CurrentComparison;
    view_.DrawIOSet(
        g, n,
        MarkerPictureOf(ws_, c, ws_.Build[c][ws_.CurrentArchetype][g][n], visible && available_.Power[g][n]));
}

void BuildEditor::RedrawPosition(int g, int n) {
    UpdatePower(g, n);
    UpdateIOSet(g, n, true);
    if (!OnScreen(g, n) || !available_.Slots[g][n]) return;
    for (int k = 1; k <= EnhSlotCount; ++k) UpdateSlot(g, n, k);
}

} // namespace vt
