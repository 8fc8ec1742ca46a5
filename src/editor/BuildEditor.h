// Editing one build: switching powers with their exclusion rules, filling and
// emptying slots from the tray, the invention-set marker, the slot budget and
// the rebuild of the grid. Every edit brings the enhanced values up to date and
// queues the archetype for recalculation; results are never computed here.
#pragma once

#include "editor/BuildAvailability.h"
#include "editor/SlotBudget.h"

namespace vt {

struct Workspace;
class RecalcQueue;
class EditorView;
class SelectionTray;

enum class MouseButton { Left, Right, Middle };

class BuildEditor {
  public:
    BuildEditor(Workspace& ws, RecalcQueue& queue, EditorView& view, SelectionTray& tray)
        : ws_(ws), queue_(queue), view_(view), tray_(tray) {}

    // Inverts the power with force set, else sets it to desired; re-enhances
    // it when it changed, and redraws it in every case.
    void SwitchPower(int g, int n, bool force, bool desired = false);
    // A click on a power; a press that began in its slot strip does nothing.
    void PowerClick(int g, int n, bool pressedInSlotStrip = false);
    void SlotClick(int g, int n, int k);
    void SlotRightClick(int g, int n, int k, MouseButton button);
    void IOSetClick(int g, int n);
    SlotCounts SlotsUsed();

    // Makes at current, works out what is available and redraws: everything,
    // or only the powers and markers, or only the slots.
    void BuildPowers(int at, bool powersOnly = false, bool slotsOnly = false);
    // A comparison tab was chosen.
    void SelectComparison(int tabIndex);

    void UpdatePower(int g, int n);
    void UpdateSlot(int g, int n, int k);
    void UpdateIOSet(int g, int n, bool visible);
    // Power, marker and shown slots of one position.
    void RedrawPosition(int g, int n);

    // What the last BuildPowers found available.
    const Availability& Available() const { return available_; }

  private:
    bool OnScreen(int g, int n) const;
    void AfterSlotEdit(int g, int n, int k, bool emptied);

    Workspace& ws_;
    RecalcQueue& queue_;
    EditorView& view_;
    SelectionTray& tray_;
    Availability available_;
};

} // namespace vt
