// The set panel of the tray as numbers the tray widget renders: which of the
// twelve set icons are shown and where, which is chosen, the scroll range and
// position and which arrows are offered.
#pragma once

#include "model/Records.h"

#include <string>

namespace vt {

inline constexpr int SetPlaces = 12;
inline constexpr int SetsPerRow = 4;
inline constexpr int PanelRowHeight = 32;
inline constexpr int PanelLeft = 4;
inline constexpr int PanelColumnWidth = 34;
// With five sets or fewer the fifth closes the first row.
inline constexpr int FifthInFirstRowX = PanelLeft + SetsPerRow * PanelColumnWidth;

struct SetIcon {
    bool Shown = false;
    bool Chosen = false; // highlighted frame
    int Set = 0;         // the icon's tag: the set index
    int X = 0;
    int Y = 0; // top of the icon's row in the scrolling area
    std::string Picture;
    std::string Tooltip;

    bool operator==(const SetIcon&) const = default;
};

struct SetPanel {
    OneBased<SetIcon, SetPlaces> Icons;
    int Count = 0;       // places in use
    int ChosenPlace = 0; // 0 = no set chosen
    bool ListsShown = false;
    bool ArrowsShown = false;
    bool UpArrow = false;
    bool DownArrow = false;
    int ScrollRange = PanelRowHeight;
    int ScrollPosition = 0;

    bool operator==(const SetPanel&) const = default;
};

// Places the shown icons and sets the scroll range, the position (the row of
// the chosen set) and the arrows from Count and ChosenPlace.
void LayOutPanel(SetPanel& panel);

// Moves the panel by one row up (-1) or down (+1), within its range.
void ScrollPanel(SetPanel& panel, int rows);

} // namespace vt
