#include "windows/ForumCopy.h"

namespace vt {

std::string_view ColourWord(int target) {
    switch (target) {
    case ftUSCoH:
    case ftUSCoV:
        return ":yellow";
    case ftEuroCoV:
        return ":red";
    default:
        return ":blue";
    }
}

ForumLines CopyForumLines(const ForumLines& lines, int target) {
    constexpr std::string_view tag = "[color]";
    ForumLines copy = lines;
    for (std::string& line : copy) {
        const std::size_t at = line.find(tag);
        if (at != std::string::npos) line.insert(at + tag.size() - 1, ColourWord(target));
    }
    return copy;
}

std::string ForumClipboardText(const ForumLines& lines, int target) {
    std::string text;
    for (const std::string& line : CopyForumLines(lines, target)) {
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace vt
