// A main window stand-in that records what the editor asks it to draw, show
// and ask, and answers the Yes/No/Cancel question as a test sets it.
#pragma once

#include "editor/EditorView.h"

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vt::test {

class RecordingView : public EditorView {
  public:
    // Every call in order, as short texts ("DrawPower 2 6", "Info <text>").
    std::vector<std::string> Calls;
    std::vector<std::string> Messages;
    std::vector<std::string> Questions;
    Answer NextAnswer = Answer::Yes;

    std::map<std::pair<int, int>, PowerPicture> Powers;
    std::map<std::tuple<int, int, int>, SlotPicture> Slots;
    std::map<std::pair<int, int>, MarkerPicture> Markers;
    std::string SlotsUsed, SlotsAvailable;

    std::map<std::pair<TrayRow, int>, TrayIconPicture> TrayIcons;
    bool SetPanelShown = false;
    int LevelItem = -1;
    std::vector<std::string> OptionRows;
    int OptionListFills = 0;
    int OptionRow = -1;
    SetPanel Panel;
    int Focus = 0;

    void Forget() {
        Calls.clear();
        Messages.clear();
        Questions.clear();
        OptionListFills = 0;
        Focus = 0;
    }
    const PowerPicture& PowerOf(int g, int n) { return Powers[{g, n}]; }
    const SlotPicture& SlotOf(int g, int n, int k) { return Slots[{g, n, k}]; }
    const MarkerPicture& MarkerOf(int g, int n) { return Markers[{g, n}]; }
    const TrayIconPicture& IconOf(TrayRow row, int n) { return TrayIcons[{row, n}]; }
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : Calls) n += c == call;
        return n;
    }

    void ApplyGridLook(int at) override { Calls.push_back("Look " + std::to_string(at)); }
    void DrawPower(int g, int n, const PowerPicture& picture) override {
        Calls.push_back("DrawPower " + Where(g, n));
        Powers[{g, n}] = picture;
    }
    void DrawSlot(int g, int n, int k, const SlotPicture& picture) override {
        Calls.push_back("DrawSlot " + Where(g, n) + " " + std::to_string(k));
        Slots[{g, n, k}] = picture;
    }
    void DrawIOSet(int g, int n, const MarkerPicture& marker) override {
        Calls.push_back("DrawIOSet " + Where(g, n));
        Markers[{g, n}] = marker;
    }
    void DrawTitles(int at) override { Calls.push_back("Titles " + std::to_string(at)); }
    void UpdateSettings() override { Calls.push_back("UpdateSettings"); }
    void MenuTidy() override { Calls.push_back("MenuTidy"); }
    void ShowSlotCounts(const std::string& used, const std::string& available) override {
        Calls.push_back("SlotCounts");
        SlotsUsed = used;
        SlotsAvailable = available;
    }
    void RefreshAfterBuild() override { Calls.push_back("AfterBuild"); }
    void ClearHoveredSlot() override { Calls.push_back("ClearHover"); }
    void RefreshPowerWindow() override { Calls.push_back("PowerWindow"); }
    void RefreshEnhancementWindow() override { Calls.push_back("EnhancementWindow"); }
    void ShowInformation(const std::string& text) override {
        Calls.push_back("Info " + text);
        Messages.push_back(text);
    }
    Answer AskYesNoCancel(const std::string& text) override {
        Calls.push_back("Ask " + text);
        Questions.push_back(text);
        return NextAnswer;
    }

    void DrawTrayIcon(TrayRow row, int n, const TrayIconPicture& picture) override {
        Calls.push_back("TrayIcon " + std::to_string(static_cast<int>(row)) + " " + std::to_string(n));
        TrayIcons[{row, n}] = picture;
    }
    void ShowSetPanel(bool setPanel) override { SetPanelShown = setPanel; }
    void SelectLevelItem(int item) override { LevelItem = item; }
    void FillOptionList(const std::vector<std::string>& rows) override {
        OptionRows = rows;
        ++OptionListFills;
    }
    void SelectOptionRow(int row) override { OptionRow = row; }
    void DrawSetPanel(const SetPanel& panel) override {
        Calls.push_back("SetPanel");
        Panel = panel;
    }
    void FocusOptionList() override { ++Focus; }

  private:
    static std::string Where(int g, int n) { return std::to_string(g) + " " + std::to_string(n); }
};

} // namespace vt::test
