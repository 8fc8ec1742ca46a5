// What the main window draws, shows and asks for the build editor, the
// selection tray and the bulk operations. The editor decides; the window
// implements these calls and holds no rules of its own. Calls that refresh a
// tool window do nothing while that window is hidden.
#pragma once

#include "editor/BuildPictures.h"
#include "editor/TrayPanel.h"
#include "editor/TrayPictures.h"
#include "editor/TraySelection.h"

#include <string>
#include <vector>

namespace vt {

enum class Answer { Yes, No, Cancel };

class EditorView {
  public:
    virtual ~EditorView() = default;

    // The power grid. A full rebuild calls ApplyGridLook, the pictures, then
    // DrawTitles, UpdateSettings, MenuTidy, ShowSlotCounts and RefreshAfterBuild.
    virtual void ApplyGridLook(int at) = 0;
    virtual void DrawPower(int column, int position, const PowerPicture& picture) = 0;
    virtual void DrawSlot(int column, int position, int slot, const SlotPicture& picture) = 0;
    virtual void DrawIOSet(int column, int position, const MarkerPicture& marker) = 0;
    virtual void DrawTitles(int at) = 0;
    virtual void UpdateSettings() = 0;
    virtual void MenuTidy() = 0;
    virtual void ShowSlotCounts(const std::string& used, const std::string& available) = 0;
    // Health window, the Accuracy window's grid and the Power window's pin.
    virtual void RefreshAfterBuild() = 0;
    virtual void ClearHoveredSlot() = 0;
    virtual void RefreshPowerWindow() = 0;
    virtual void RefreshEnhancementWindow() = 0;

    // Messages: an information message with one OK button, and a question.
    virtual void ShowInformation(const std::string& text) = 0;
    virtual Answer AskYesNoCancel(const std::string& text) = 0;

    // The tray. Selecting a list item from here must not count as the user's
    // pick (it would come back as EnhLevelChange or EnhOptionChange).
    virtual void DrawTrayIcon(TrayRow row, int n, const TrayIconPicture& picture) = 0;
    virtual void ShowSetPanel(bool setPanel) = 0; // else the standard panel and the grade "Set All"
    virtual void SelectLevelItem(int item) = 0;
    virtual void FillOptionList(const std::vector<std::string>& rows) = 0;
    virtual void SelectOptionRow(int row) = 0; // -1: no row
    virtual void DrawSetPanel(const SetPanel& panel) = 0;
    virtual void FocusOptionList() = 0;
};

} // namespace vt
