// The status bar's hint: a control's hint is a tooltip and a long part
// separated by "|"; long parts that are empty or begin with "~" are shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vt {

inline constexpr std::string_view GridHint = "|~Click power icon to toggle power. Left click on slot to add "
                                             "enhancement, right click to remove. Centre click to select.";
inline constexpr std::string_view TrayHint =
    "|~Select enhancement type, power and level by clicking on icons";

// " Hint : " and the long part without its "~", or nothing when the hint
// leaves the status bar as it is.
std::optional<std::string> StatusHintText(std::string_view hint);

} // namespace vt
