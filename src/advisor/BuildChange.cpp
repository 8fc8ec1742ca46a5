#include "advisor/BuildChange.h"

#include "editor/BuildEditor.h"
#include "editor/SelectionTray.h"

namespace vt {

bool ApplyChange(BuildEditor& editor, SelectionTray& tray, const BuildChange& change) {
    if (change.Kind == ChangeKind::PowerOn || change.Kind == ChangeKind::PowerOff) {
        editor.PowerClick(change.Column, change.Position);
        return true;
    }
    const TrayState held = tray.State();
    tray.PickUp(change.Enhancement);
    const bool holds = PlacedBy(tray.Selection()) == change.Enhancement;
    if (holds) editor.SlotClick(change.Column, change.Position, change.Slot);
    tray.Restore(held);
    return holds;
}

std::string ChangeKindText(ChangeKind kind) {
    switch (kind) {
    case ChangeKind::PowerOn:
        return "Switch on";
    case ChangeKind::PowerOff:
        return "Switch off";
    case ChangeKind::FillSlot:
        return "Fill slot";
    case ChangeKind::ReplaceSlot:
        return "Replace slot";
    }
    return {};
}

} // namespace vt
