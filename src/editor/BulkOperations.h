// The Edit menu's copies of shared powers to the other powersets, the switch
// of every power's invention-set flag, and the tray's two "Set All" buttons.
// All work on the comparison on screen and end with its recalculation.
#pragma once

#include "editor/EditMenu.h"

namespace vt {

struct Workspace;
class RecalcQueue;
class EditorView;
class BuildEditor;
class SelectionTray;

class BulkOperations {
  public:
    BulkOperations(Workspace& ws, RecalcQueue& queue, EditorView& view, BuildEditor& editor,
                   const SelectionTray& tray)
        : ws_(ws), queue_(queue), view_(view), editor_(editor), tray_(tray) {}

    // Each copy runs only while its menu entry is offered.
    void CopyPoolPowersClick();
    void CopyScrapperPowersClick();
    void CopyBrutePowersClick();
    void CopyStalkerPowersClick();
    void CopyRestPowerClick();
    // The include (true) and not-include (false) entries.
    void IncludeIOClick(bool include);
    // Runs only while the tray shows a training, dual or single origin grade.
    void EnhPowerSetAllClick();
    void EnhLevelSetAllClick();

  private:
    bool OnScreen() const;
    EditMenuState Offered() const;
    // Asks which archetypes to change: all on Yes, the one on screen on No,
    // none on Cancel (first > last).
    void ChooseArchetypes(int& first, int& last);
    void CopyPrimaryPowers(int archetypeClass, bool onlyWithSecondary);
    void CorrectStoneArmor(bool hoverOn, bool combatJumpingOn);
    void FinishCopy();
    void FinishSetAll();

    Workspace& ws_;
    RecalcQueue& queue_;
    EditorView& view_;
    BuildEditor& editor_;
    const SelectionTray& tray_;
};

} // namespace vt
