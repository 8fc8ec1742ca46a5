#include "editor/SelectionTray.h"

#include "editor/EditorView.h"
#include "editor/TrayPictures.h"
#include "model/BuildLayout.h"
#include "model/Workspace.h"

#include <algorithm>
#include <limits>

namespace vt {

namespace {

constexpr int RowLength(TrayRow row) {
    switch (row) {
    case TrayRow::Class:
        return EnhClassCount;
    case TrayRow::Grade:
        return egIO;
    case TrayRow::Level:
        return TrayLevelCount;
    }
    return 0;
}

template <std::size_t N>
void Remembered(const std::array<EnhSetRecord, N>& sets, std::array<SetMemory, N>& memory) {
    for (std::size_t j = 1; j < N; ++j) memory[j] = SetMemory{sets[j].FirstOfClass, sets[j].FirstOption};
}

template <std::size_t N>
void Remember(const std::array<SetMemory, N>& memory, std::array<EnhSetRecord, N>& sets) {
    for (std::size_t j = 1; j < N; ++j) {
        sets[j].FirstOfClass = memory[j].FirstOfClass;
        sets[j].FirstOption = memory[j].FirstOption;
    }
}

// The level list shows +3 first: item i stands for level 7 - i. A level
// picked up from a slot a file filled may lie outside the list: no item.
int LevelItem(int level) {
    return level >= 1 && level <= TrayLevelCount ? TrayLevelCount - level : -1;
}

} // namespace

int& SelectionTray::ChoiceOf(TrayRow row) {
    switch (row) {
    case TrayRow::Class:
        return selection_.TrayClass;
    case TrayRow::Grade:
        return selection_.TrayGrade;
    case TrayRow::Level:
        break;
    }
    return selection_.TrayLevel;
}

EnhSetRecord* SelectionTray::Sets(int& count) {
    const int c = ws_.CurrentComparison;
    count = 0;
    if (c < 1 || c > SlotCount) return nullptr;
    if (selection_.TrayGrade == egHO) {
        count = HOSetCount;
        return ws_.HOSets[c].data();
    }
    if (selection_.TrayGrade == egIO) {
        count = IOSetCount;
        return ws_.IOSets[c].data();
    }
    return nullptr;
}

int SelectionTray::Origin() const {
    const int c = ws_.CurrentComparison;
    return c >= 1 && c <= SlotCount ? ws_.Comparisons[c].Origin : 1;
}

void SelectionTray::SetupTray() {
    const int origin = Origin();
    for (int n = 1; n <= EnhClassCount; ++n)
        view_.DrawTrayIcon(TrayRow::Class, n,
                           TrayIconPictureOf(TrayRow::Class, n, n == selection_.TrayClass, origin));
    for (int n = 1; n <= egIO; ++n)
        view_.DrawTrayIcon(TrayRow::Grade, n,
                           TrayIconPictureOf(TrayRow::Grade, n, n == selection_.TrayGrade, origin));
    view_.ShowSetPanel(layout::IsSetGrade(selection_.TrayGrade));
    BuildEnhPanel();
    for (int n = 1; n <= TrayLevelCount; ++n)
        view_.DrawTrayIcon(TrayRow::Level, n,
                           TrayIconPictureOf(TrayRow::Level, n, n == selection_.TrayLevel, origin));
    view_.SelectLevelItem(LevelItem(selection_.TrayLevel));
    view_.RefreshEnhancementWindow();
}

void SelectionTray::TrayClick(TrayRow row, int n) {
    const int old = ChoiceOf(row);
    if (n < 1 || n > RowLength(row) || n == old) return;
    const int origin = Origin();
    if (old >= 1 && old <= RowLength(row))
        view_.DrawTrayIcon(row, old, TrayIconPictureOf(row, old, false, origin));
    view_.DrawTrayIcon(row, n, TrayIconPictureOf(row, n, true, origin));
    if (row == TrayRow::Grade) view_.ShowSetPanel(layout::IsSetGrade(n));
    if (row == TrayRow::Level) view_.SelectLevelItem(LevelItem(n));
    ChoiceOf(row) = n;

    if (!layout::IsSetGrade(selection_.TrayGrade)) {
        selection_.TraySet = 0;
        selection_.TrayOption = 0;
    } else {
        // Hamidon-type sets are numbered one family to ten indices: a new class
        // keeps the family.
        if (selection_.TrayGrade == egHO && row == TrayRow::Class)
            selection_.TraySet = selection_.TraySet / 10 * 10 + selection_.TrayClass;
        else
            selection_.TraySet = 0;
        selection_.TrayOption = 0;
        BuildEnhPanel();
        if (row == TrayRow::Grade) view_.FocusOptionList();
    }
    view_.RefreshEnhancementWindow();
}

void SelectionTray::BuildEnhPanel() {
    int count = 0;
    EnhSetRecord* sets = Sets(count);
    SetPanel panel;
    TraySelection& s = selection_;
    if (sets != nullptr) {
        if (s.TraySet != 0 && (s.TraySet < 1 || s.TraySet > count || !sets[s.TraySet].Valid)) {
            s.TraySet = 0;
            s.TrayOption = 0;
        }
        if (s.TrayOption != 0 && (s.TraySet == 0 || s.TrayOption < 1 || s.TrayOption > OptionCount ||
                                  !sets[s.TraySet].Options[s.TrayOption].Used))
            s.TrayOption = 0;

        for (int j = 1; j <= count; ++j) {
            EnhSetRecord& set = sets[j];
            if (!set.Valid || set.Class != s.TrayClass) continue;
            // The panel has twelve places; further sets of a class are not offered.
            if (panel.Count == SetPlaces) break;
            const int place = ++panel.Count;
            if (s.TraySet != 0) {
                set.FirstOfClass = j == s.TraySet;
                if (j == s.TraySet && s.TrayOption != 0) set.FirstOption = s.TrayOption;
            }
            DrawSetIcon(panel, place, j, set);
        }
    }
    if (panel.Count == 0) s.TraySet = 0;
    panel.ListsShown = panel.Count > 0;
    LayOutPanel(panel);
    panel_ = panel;
    view_.DrawSetPanel(panel_);
}

void SelectionTray::DrawSetIcon(SetPanel& panel, int place, int setIndex, const EnhSetRecord& set) {
    SetIcon& icon = panel.Icons[place];
    icon.Shown = true;
    icon.Set = setIndex;
    icon.Picture = SetIconPicture(selection_.TrayGrade, setIndex, set);
    icon.Tooltip = set.Name;
    if (!set.FirstOfClass) return;
    icon.Chosen = true;
    selection_.TraySet = setIndex;
    panel.ChosenPlace = place;
    ShowOptions(setIndex, set);
}

void SelectionTray::ShowOptions(int setIndex, const EnhSetRecord& set) {
    std::vector<std::string> rows;
    std::array<int, OptionCount> map{};
    for (int o = 1; o <= OptionCount; ++o) {
        const EnhOptRecord& option = set.Options[o];
        if (option.Option.empty()) continue;
        map[rows.size()] = o;
        rows.push_back(option.Option + (option.Unique ? " (*)" : ""));
    }
    const std::string key = (selection_.TrayGrade == egHO ? "HO" : "IO") + std::to_string(setIndex);
    // The rows are compared too: after a tab change or a new power file the
    // same set number can stand for other options.
    if (key != listKey_ || rows != listRows_ || map != selection_.TrayOptionMap) {
        listKey_ = key;
        listRows_ = rows;
        selection_.TrayOptionMap = map;
        view_.FillOptionList(rows);
    }
    selection_.TrayOption = set.FirstOption;
    int selected = -1;
    for (int row = 0; row < static_cast<int>(listRows_.size()); ++row)
        if (selection_.TrayOptionMap[row] == selection_.TrayOption) {
            selected = row;
            break;
        }
    view_.SelectOptionRow(selected);
}

void SelectionTray::EnhanceClick(int setIndex) {
    int count = 0;
    EnhSetRecord* sets = Sets(count);
    if (sets == nullptr || setIndex < 1 || setIndex > count || sets[setIndex].FirstOfClass) return;
    selection_.TraySet = setIndex;
    selection_.TrayOption = 0;
    BuildEnhPanel();
    view_.FocusOptionList();
    view_.RefreshEnhancementWindow();
}

void SelectionTray::EnhOptionChange(int row) {
    int count = 0;
    EnhSetRecord* sets = Sets(count);
    if (sets == nullptr || selection_.TraySet < 1 || selection_.TraySet > count) return;
    if (row < 0 || row >= OptionCount) return;
    selection_.TrayOption = selection_.TrayOptionMap[row];
    sets[selection_.TraySet].FirstOption = selection_.TrayOption;
    view_.RefreshEnhancementWindow();
}

void SelectionTray::EnhLevelChange(int item) {
    if (item < 0 || item >= TrayLevelCount) return;
    TrayClick(TrayRow::Level, TrayLevelCount - item);
    view_.RefreshEnhancementWindow();
}

void SelectionTray::EnhUpClick() {
    ScrollPanel(panel_, -1);
    view_.DrawSetPanel(panel_);
}

void SelectionTray::EnhDownClick() {
    ScrollPanel(panel_, 1);
    view_.DrawSetPanel(panel_);
}

void SelectionTray::PickUp(const EnhSlotRecord& slot) {
    if (slot.Class == ecNone) return;
    selection_.TrayClass = slot.Class;
    selection_.TrayGrade = slot.Grade;
    // A level read from a file may be anything; keep the sum inside int.
    selection_.TrayLevel = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(slot.Level) + TrayLevelOffset,
                              std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    const bool withSet = layout::IsSetGrade(slot.Grade);
    selection_.TraySet = withSet ? slot.SetIndex : 0;
    selection_.TrayOption = withSet ? slot.Option : 0;
    SetupTray();
}

TrayState SelectionTray::State() const {
    TrayState state;
    state.Selection = selection_;
    const int c = ws_.CurrentComparison;
    if (c < 1 || c > SlotCount) return state;
    Remembered(ws_.HOSets[c], state.HOSets);
    Remembered(ws_.IOSets[c], state.IOSets);
    return state;
}

void SelectionTray::Restore(const TrayState& state) {
    selection_ = state.Selection;
    const int c = ws_.CurrentComparison;
    if (c >= 1 && c <= SlotCount) {
        Remember(state.HOSets, ws_.HOSets[c]);
        Remember(state.IOSets, ws_.IOSets[c]);
    }
    // The state was itself the outcome of the tray's rules, so redrawing it
    // changes nothing in it.
    SetupTray();
}

} // namespace vt
