#include "editor/TrayPanel.h"

#include <algorithm>

namespace vt {

namespace {

void ShowArrows(SetPanel& panel) {
    panel.UpArrow = panel.ArrowsShown && panel.ScrollPosition > 0;
    panel.DownArrow = panel.ArrowsShown && panel.ScrollPosition + PanelRowHeight < panel.ScrollRange;
}

} // namespace

void LayOutPanel(SetPanel& panel) {
    const bool oneRow = panel.Count <= SetsPerRow + 1;
    for (int i = 1; i <= SetPlaces; ++i) {
        SetIcon& icon = panel.Icons[i];
        if (oneRow) {
            icon.X = i == SetsPerRow + 1 ? FifthInFirstRowX : PanelLeft + (i - 1) * PanelColumnWidth;
            icon.Y = 0;
        } else {
            icon.X = PanelLeft + (i - 1) % SetsPerRow * PanelColumnWidth;
            icon.Y = (i - 1) / SetsPerRow * PanelRowHeight;
        }
    }
    panel.ArrowsShown = !oneRow;
    if (oneRow) {
        panel.ScrollRange = PanelRowHeight;
        panel.ScrollPosition = 0;
    } else {
        panel.ScrollRange = ((panel.Count - 1) / SetsPerRow + 1) * PanelRowHeight;
        panel.ScrollPosition =
            panel.ChosenPlace > 0 ? (panel.ChosenPlace - 1) / SetsPerRow * PanelRowHeight : 0;
    }
    ShowArrows(panel);
}

void ScrollPanel(SetPanel& panel, int rows) {
    const int last = std::max(0, panel.ScrollRange - PanelRowHeight);
    panel.ScrollPosition = std::clamp(panel.ScrollPosition + rows * PanelRowHeight, 0, last);
    ShowArrows(panel);
}

} // namespace vt
