#include "editor/GridNames.h"

#include "model/Records.h"

#include <array>

namespace vt {

namespace {

constexpr std::array<std::string_view, ColumnCount + 1> ColumnWords{"", "Primary", "Secondary", "Pool"};

std::string_view ColumnWord(int column) {
    return column >= 1 && column <= ColumnCount ? ColumnWords[column] : ColumnWords[ColumnCount];
}

std::optional<int> Digit(char c, int last) {
    if (c < '1' || c > '9' || c - '0' > last) return std::nullopt;
    return c - '0';
}

} // namespace

std::string PowerControlName(int column, int row) {
    return std::string(ColumnWord(column)) + "Power" + std::to_string(row);
}

std::string SlotControlName(int column, int row, int slot) {
    return PowerControlName(column, row) + "Slot" + std::to_string(slot);
}

std::string MarkerControlName(int column, int row) {
    return std::string(ColumnWord(column)) + "IOSet" + std::to_string(row);
}

std::optional<GridName> ParseGridName(std::string_view name) {
    GridName parsed;
    parsed.Column = name.starts_with("Primary") ? 1 : name.starts_with("Secondary") ? 2 : 3;
    const bool slot = name.find("Slot") != std::string_view::npos;
    parsed.Part = slot                                           ? GridPart::Slot
                  : name.find("IOSet") != std::string_view::npos ? GridPart::Marker
                                                                 : GridPart::Power;
    const std::size_t rowFromEnd = slot ? 6 : 1;
    if (name.size() < rowFromEnd) return std::nullopt;
    const auto row = Digit(name[name.size() - rowFromEnd], PositionCount);
    if (!row) return std::nullopt;
    parsed.Row = *row;
    if (slot) {
        const auto k = Digit(name.back(), EnhSlotCount);
        if (!k) return std::nullopt;
        parsed.Slot = *k;
    }
    return parsed;
}

} // namespace vt
