// The names of the grid's pictures carry their place: "PrimaryPower3",
// "SecondaryPower3Slot2", "PoolIOSet7". Handlers read column, row and slot
// back from the name alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vt {

enum class GridPart { Power, Slot, Marker };

struct GridName {
    GridPart Part = GridPart::Power;
    int Column = 0;
    int Row = 0;
    int Slot = 0; // slots only

    bool operator==(const GridName&) const = default;
};

std::string PowerControlName(int column, int row);
std::string SlotControlName(int column, int row, int slot);
std::string MarkerControlName(int column, int row);

// Nothing when the name does not end in a row (and slot) digit in range.
std::optional<GridName> ParseGridName(std::string_view name);

} // namespace vt
