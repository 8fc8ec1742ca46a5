#include "editor/StatusHint.h"

namespace vt {

std::optional<std::string> StatusHintText(std::string_view hint) {
    const std::size_t bar = hint.find('|');
    std::string_view longPart = bar == std::string_view::npos ? hint : hint.substr(bar + 1);
    if (!longPart.empty() && longPart.front() != '~') return std::nullopt;
    if (!longPart.empty()) longPart.remove_prefix(1);
    return " Hint : " + std::string(longPart);
}

} // namespace vt
