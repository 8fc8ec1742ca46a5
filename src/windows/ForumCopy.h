// The copy of the forum export: each forum names its highlight colour itself,
// so the colour tag gets the target's colour word.
#pragma once

#include "windows/ForumExport.h"

#include <string>
#include <string_view>

namespace vt {

// Targets 1 US CoH, 2 US CoV, 3 European CoH, 4 European CoV.
enum ForumTargetNumber { ftUSCoH = 1, ftUSCoV = 2, ftEuroCoH = 3, ftEuroCoV = 4 };

// ":yellow" for the US forums, ":red" for the European CoV one, ":blue" otherwise.
std::string_view ColourWord(int target);

// The lines with the colour word inside the first "[color]" tag of each line.
ForumLines CopyForumLines(const ForumLines& lines, int target);

// The copied lines as one plain text, each line ended by a line break.
std::string ForumClipboardText(const ForumLines& lines, int target);

} // namespace vt
