// What the power grid's board shows around the powers: which background and
// look, which titles, column pictures and set captions, and where each power,
// slot and marker sits. The window places pictures by these names.
#pragma once

#include "editor/BuildAvailability.h"
#include "editor/BuildPictures.h"

#include <string>
#include <vector>

namespace vt {

struct Workspace;

// The looks of the grid and of every skinned window: the blue, the red and the
// mixed one shown while support is shared across both games.
enum GridLookKind { glCoH = 0, glCoV = 1, glMixed = 2 };

struct GridLook {
    bool CoH = true;
    bool CoV = false;
    int Look = glCoH;
    int CoHWidth = 630; // the blue background shrinks to the left half beside the red

    bool operator==(const GridLook&) const = default;
};

GridLook GridLookOf(int at, bool supportChosen, bool shareSupport);

// The archetype entry the two lists and the Main/Support choice stand for
// (list positions 0-based).
int ChosenEntry(bool supportChosen, int mainIndex, int supportIndex);

struct BoardPicture {
    std::string Name;
    int X = 0;
    int Y = 0;
    std::string Caption = {}; // the text a column picture shows; empty for the others

    bool operator==(const BoardPicture&) const = default;
};

// What a column (Primary or Secondary) of an entry holds, as its picture names
// it: the entry's own powerset in its defence column, and otherwise the
// inherent powers, the epic armours, the melee sets or the support sets.
std::string ColumnCaption(int at, int column);

// The caption of a power picture: the power's title without the archetype or
// powerset in brackets, which the board already shows. Entries that share a
// power key (the pools, Rest) share its picture, so its caption must not name
// one of them. Empty for an index outside the table.
std::string PowerCaption(int powerIndex);

// Every picture the board shows besides the backgrounds and the powers: the
// title strip, the two column pictures, the "not available" banner and the
// set captions, for the build and availability on screen.
std::vector<BoardPicture> BoardPictures(const Workspace& ws, int c, int at, bool supportChosen,
                                        const Availability& available);

inline constexpr int PowerWidth = 185;
inline constexpr int PowerHeight = 50;
inline constexpr int SlotSide = 25;
inline constexpr int MarkerWidth = 28;
inline constexpr int MarkerHeight = 18;

struct GridPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const GridPoint&) const = default;
};

// Top-left corners within the grid. The Warshade's seventh Secondary power is
// set 11 pixels further right.
GridPoint PowerPlace(int at, int column, int position);
GridPoint SlotPlace(int at, int column, int position, int slot);
GridPoint MarkerPlace(int at, int column, int position);

// The slot (1..6) of a power picture's slot strip that a press at (x, y) of the
// picture lies in; 0 outside the strip.
int SlotStripSlot(int x, int y);

// The pictures a slot is composed of, by the picture library's names.
struct SlotPictureNames {
    std::string Base;
    std::string Icon; // empty: none
    int Level = 0;    // 0: no number
    bool Unique = false;
    bool On = true;

    bool operator==(const SlotPictureNames&) const = default;
};

SlotPictureNames SlotNamesOf(const Workspace& ws, int c, const SlotPicture& picture, int look);

} // namespace vt
