// The editor's window while edits are tried off screen: draws nothing, answers
// every question with Cancel and remembers whether a click was refused with a
// message.
#pragma once

#include "editor/EditorView.h"

namespace vt {

class SilentEditorView : public EditorView {
  public:
    bool Refused = false;

    void ApplyGridLook(int) override {}
    void DrawPower(int, int, const PowerPicture&) override {}
    void DrawSlot(int, int, int, const SlotPicture&) override {}
    void DrawIOSet(int, int, const MarkerPicture&) override {}
    void DrawTitles(int) override {}
    void UpdateSettings() override {}
    void MenuTidy() override {}
    void ShowSlotCounts(const std::string&, const std::string&) override {}
    void RefreshAfterBuild() override {}
    void ClearHoveredSlot() override {}
    void RefreshPowerWindow() override {}
    void RefreshEnhancementWindow() override {}
    void ShowInformation(const std::string&) override { Refused = true; }
    Answer AskYesNoCancel(const std::string&) override { return Answer::Cancel; }
    void DrawTrayIcon(TrayRow, int, const TrayIconPicture&) override {}
    void ShowSetPanel(bool) override {}
    void SelectLevelItem(int) override {}
    void FillOptionList(const std::vector<std::string>&) override {}
    void SelectOptionRow(int) override {}
    void DrawSetPanel(const SetPanel&) override {}
    void FocusOptionList() override {}
};

} // namespace vt
