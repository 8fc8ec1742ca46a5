// The selection tray: the current choice of enhancement and the rules of its
// icons, set panel and lists. The set last chosen for each class and the
// option last chosen for each set are kept in the comparison's set records
// (FirstOfClass, FirstOption), so each comparison remembers its own.
#pragma once

#include "editor/TrayPanel.h"
#include "editor/TraySelection.h"

#include <string>
#include <vector>

namespace vt {

struct Workspace;
class EditorView;

// What a set record remembers for the tray.
struct SetMemory {
    bool FirstOfClass = false;
    int FirstOption = 0;

    bool operator==(const SetMemory&) const = default;
};

// Everything a click on the tray can change: the choice, and what the sets of
// the current comparison remember.
struct TrayState {
    TraySelection Selection;
    OneBased<SetMemory, HOSetCount> HOSets{};
    OneBased<SetMemory, IOSetCount> IOSets{};

    bool operator==(const TrayState&) const = default;
};

class SelectionTray {
  public:
    SelectionTray(Workspace& ws, EditorView& view) : ws_(ws), view_(view) {}

    const TraySelection& Selection() const { return selection_; }
    const SetPanel& Panel() const { return panel_; }

    // Redraws the whole tray from the choice.
    void SetupTray();
    // A click on icon n of a row.
    void TrayClick(TrayRow row, int n);
    void BuildEnhPanel();
    // A click on the set icon whose tag is setIndex.
    void EnhanceClick(int setIndex);
    // The user picked a row of the option list, or item 0..6 of the level list.
    void EnhOptionChange(int row);
    void EnhLevelChange(int item);
    void EnhUpClick();
    void EnhDownClick();

    // A middle click on a filled slot puts its enhancement in the tray.
    void PickUp(const EnhSlotRecord& slot);

    // The tray as it stands, and the tray put back as it stood (redrawn), so
    // that a click made on someone's behalf leaves no trace in it.
    TrayState State() const;
    void Restore(const TrayState& state);

  private:
    // The sets of the chosen grade in the current comparison, or none.
    EnhSetRecord* Sets(int& count);
    void DrawSetIcon(SetPanel& panel, int place, int setIndex, const EnhSetRecord& set);
    void ShowOptions(int setIndex, const EnhSetRecord& set);
    int& ChoiceOf(TrayRow row);
    // The comparison's origin, which the dual and single origin icons show.
    int Origin() const;

    Workspace& ws_;
    EditorView& view_;
    TraySelection selection_;
    SetPanel panel_;
    // What the option list was last filled with, so it is refilled only when
    // another set is drawn.
    std::string listKey_;
    std::vector<std::string> listRows_;
};

} // namespace vt
