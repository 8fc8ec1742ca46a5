// Powers that cannot run together: a click on one of them switches the others
// off (and, for Black Dwarf Drain, Black Dwarf on), whatever state the click
// left the clicked power in.
#pragma once

#include <vector>

namespace vt {

struct PowerSwitch {
    int Column = 0;
    int Position = 0;
    bool Desired = false;

    bool operator==(const PowerSwitch&) const = default;
};

// What a click on position (column, position) of archetype entry at switches,
// in the order it is done.
std::vector<PowerSwitch> ExclusionsFor(int at, int column, int position);

} // namespace vt
