// The export window's preview: the forum markup drawn roughly as the target
// forum shows it. The lines are read tag by tag into a list of steps (insert
// this text in this format, start a new paragraph, indent the paragraph) that
// the window plays into its rich-text view.
#pragma once

#include "windows/ForumCopy.h"
#include "windows/ForumExport.h"

#include <string>
#include <vector>

namespace vt {

struct PreviewColour {
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    bool operator==(const PreviewColour&) const = default;
};

// The colours and marks of a target forum (1 US CoH, 2 US CoV, 3 European
// CoH, 4 European CoV; any other number draws as 3).
struct ForumTargetLook {
    PreviewColour Background;
    PreviewColour Normal;    // plain text, and after "[/url]" and "[/color]"
    PreviewColour Link;      // after "[url=..."
    PreviewColour Highlight; // after "[color]"
    std::string Bullet;      // of "[*]", in the text face
    int CodeCaptionSize;     // points of the "Code:" caption
};
ForumTargetLook TargetLook(int target);

enum class PreviewFace { Text, Mono };

struct PreviewFormat {
    PreviewFace Face = PreviewFace::Text;
    int Size = 10; // points
    PreviewColour Colour;
    bool Bold = false;
    bool Italic = false;
    // Text of a code block, its rows and the rules around them: the window
    // may draw it smaller so that a whole row fits its width.
    bool Code = false;

    bool operator==(const PreviewFormat&) const = default;
};

struct PreviewStep {
    enum Kind { Insert, Break, FirstIndent };
    Kind What = Insert;
    std::string Text;     // Insert: the text, UTF-8
    PreviewFormat Format; // Insert and Break: the format in force
    int Indent = 0;       // FirstIndent: the current paragraph's first-line indent
};

inline constexpr int PreviewTextSize = 10;
inline constexpr int PreviewRuleLength = 93;

// The steps that draw the lines for a target. The view starts empty; every
// line ends in a new paragraph. A "[" that starts no known tag is drawn as
// text.
std::vector<PreviewStep> ForumPreview(const ForumLines& lines, int target);

} // namespace vt
