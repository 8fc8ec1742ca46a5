#include "persistence/SlotList.h"

#include "common/NumberText.h"

#include <limits>
#include <optional>

namespace vt {

namespace {

// Tested in class order with exact case; only the start of an item is compared,
// which is how files in the field were read.
constexpr OneBased<std::string_view, EnhClassCount> ClassPrefixes{"",    "ACC", "HEAL", "RECRED",
                                                                  "DEF", "RES", "FEAR", "TOHITD"};
constexpr std::string_view GradeLetters = "TDSHI"; // egTO .. egIO

bool HasSetPiece(int grade) {
    return grade == egHO || grade == egIO;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    const auto value = ParseInteger(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

int ClassOf(std::string_view item) {
    for (int enhClass = 1; enhClass <= EnhClassCount; ++enhClass)
        if (item.starts_with(ClassPrefixes[enhClass])) return enhClass;
    return ecNone;
}

// One item; nothing when it does not parse.
std::optional<EnhSlotRecord> ParseItem(std::string_view item, int enhClass) {
    const auto open = item.find('(');
    if (open == std::string_view::npos || open + 1 >= item.size()) return std::nullopt;
    const auto letter = GradeLetters.find(item[open + 1]);
    if (letter == std::string_view::npos) return std::nullopt;

    EnhSlotRecord slot;
    slot.Class = enhClass;
    slot.Grade = static_cast<int>(letter) + 1;
    std::string_view rest = item.substr(open + 2); // what follows the grade letter
    if (HasSetPiece(slot.Grade)) {
        // "(set.option)" comes first: the set number starts behind the remainder's
        // first character, the option runs up to the first ")".
        const auto dot = rest.find('.');
        const auto close = rest.find(')');
        if (dot == std::string_view::npos || dot == 0 || close == std::string_view::npos || close < dot)
            return std::nullopt;
        const auto setIndex = ParseInt32(rest.substr(1, dot - 1));
        const auto option = ParseInt32(rest.substr(dot + 1, close - dot - 1));
        if (!setIndex || !option) return std::nullopt;
        slot.SetIndex = *setIndex;
        slot.Option = *option;
        rest = rest.substr(close + 1);
    }
    // The last character closes the item.
    if (rest.empty()) return std::nullopt;
    const auto level = ParseInt32(rest.substr(0, rest.size() - 1));
    if (!level) return std::nullopt;
    slot.Level = *level;
    return slot;
}

} // namespace

std::string FormatSlotList(const SlotList& slots) {
    std::string text;
    for (int s = 1; s <= EnhSlotCount; ++s) {
        const EnhSlotRecord& slot = slots[s];
        if (slot.Class >= 1 && slot.Class <= EnhClassCount && slot.Grade >= egTO && slot.Grade <= egIO) {
            text += ClassPrefixes[slot.Class];
            text += '(';
            text += GradeLetters[slot.Grade - 1];
            if (HasSetPiece(slot.Grade)) {
                text += '(';
                text += std::to_string(slot.SetIndex);
                text += '.';
                text += std::to_string(slot.Option);
                text += ')';
            }
            text += std::to_string(slot.Level);
            text += ')';
        }
        if (s < EnhSlotCount) text += ',';
    }
    return text;
}

bool ParseSlotList(std::string_view text, SlotList& slots) {
    bool valid = true;
    std::string_view rest = text;
    for (int s = 1; s <= EnhSlotCount; ++s) {
        const auto comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);

        const int enhClass = ClassOf(item);
        const auto slot = enhClass == ecNone ? std::nullopt : ParseItem(item, enhClass);
        if (slot) {
            EnhSlotRecord& target = slots[s];
            target.Class = slot->Class;
            target.Grade = slot->Grade;
            target.Level = slot->Level;
            if (HasSetPiece(slot->Grade)) {
                target.SetIndex = slot->SetIndex;
                target.Option = slot->Option;
            }
        } else {
            slots[s].Class = ecNone;
            if (!item.empty()) valid = false;
        }
    }
    return valid;
}

} // namespace vt
