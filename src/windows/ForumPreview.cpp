#include "windows/ForumPreview.h"

#include <string_view>
#include <tuple>

namespace vt {

namespace {

constexpr PreviewColour Black{0, 0, 0};
constexpr PreviewColour White{255, 255, 255};
constexpr PreviewColour Yellow{255, 255, 0};
constexpr PreviewColour Blue{0, 0, 255};
constexpr PreviewColour Red{255, 0, 0};

constexpr int ListIndent = 33;
constexpr int PlainIndent = 2;
constexpr int ListStartIndent = 10;
constexpr int ItemIndent = 19;
constexpr int BulletSize = 13;
constexpr int CodeGapSize = 4;

std::string Rule() {
    std::string rule;
    for (int i = 0; i < PreviewRuleLength; ++i) rule += "\u00AF"; // macron
    return rule;
}

bool Take(std::string_view& rest, std::string_view tag) {
    if (!rest.starts_with(tag)) return false;
    rest.remove_prefix(tag.size());
    return true;
}

class PreviewWriter {
  public:
    explicit PreviewWriter(int target) : look_(TargetLook(target)) {}

    void Line(std::string_view line) {
        Indent(insideList_ ? ListIndent : PlainIndent);
        if (line.empty()) {
            Break();
            return;
        }
        std::string_view rest = line;
        while (!rest.empty()) {
            if (rest.front() == '[' && TakeTag(rest)) continue;
            // Text up to the next "["; one that starts no tag is text too.
            const std::size_t next = rest.find('[', 1);
            format_.Face = insideCode_ ? PreviewFace::Mono : PreviewFace::Text;
            format_.Colour = colour_;
            Insert(rest.substr(0, next), insideCode_);
            rest.remove_prefix(next == std::string_view::npos ? rest.size() : next);
        }
        // Each line of the export is a line of the post, also when it ends in
        // a tag, as most lines do.
        Break();
    }

    std::vector<PreviewStep> Steps() { return std::move(steps_); }

  private:
    bool TakeTag(std::string_view& rest) {
        for (const auto& [tag, flag, on] : {std::tuple{"[b]", &PreviewFormat::Bold, true},
                                            {"[i]", &PreviewFormat::Italic, true},
                                            {"[/b]", &PreviewFormat::Bold, false},
                                            {"[/i]", &PreviewFormat::Italic, false}}) {
            if (!Take(rest, tag)) continue;
            format_.*flag = on;
            return true;
        }
        if (Take(rest, "[url=")) {
            // The address is not shown.
            colour_ = look_.Link;
            const std::size_t close = rest.find(']');
            rest.remove_prefix(close == std::string_view::npos ? rest.size() : close + 1);
            return true;
        }
        if (Take(rest, "[/url]") || Take(rest, "[/color]")) {
            colour_ = look_.Normal;
            return true;
        }
        if (Take(rest, "[color]")) {
            colour_ = look_.Highlight;
            return true;
        }
        if (Take(rest, "[list]")) {
            insideList_ = true;
            Indent(ListStartIndent);
            return true;
        }
        if (Take(rest, "[/list]")) {
            insideList_ = false;
            Break();
            Indent(PlainIndent);
            Break();
            return true;
        }
        if (Take(rest, "[*]")) {
            Indent(ItemIndent);
            format_.Colour = colour_;
            format_.Size = BulletSize;
            Insert(look_.Bullet);
            format_.Face = PreviewFace::Mono;
            Insert(" ");
            format_.Size = PreviewTextSize;
            return true;
        }
        if (Take(rest, "[code]")) {
            insideCode_ = true;
            format_.Size = look_.CodeCaptionSize;
            Insert("Code:");
            Break();
            format_.Size = CodeGapSize;
            Break();
            format_.Size = PreviewTextSize;
            format_.Colour = colour_;
            // The rules are as wide as the code between them.
            format_.Face = PreviewFace::Mono;
            Insert(Rule(), true);
            Break();
            return true;
        }
        if (Take(rest, "[/code]")) {
            insideCode_ = false;
            Break();
            Break();
            format_.Colour = colour_;
            format_.Face = PreviewFace::Mono;
            Insert(Rule(), true);
            return true;
        }
        return false;
    }

    void Insert(std::string_view text, bool code = false) {
        PreviewFormat format = format_;
        format.Code = code;
        steps_.push_back({PreviewStep::Insert, std::string(text), format, 0});
    }
    void Break() { steps_.push_back({PreviewStep::Break, {}, format_, 0}); }
    void Indent(int indent) { steps_.push_back({PreviewStep::FirstIndent, {}, format_, indent}); }

    ForumTargetLook look_;
    PreviewFormat format_;
    PreviewColour colour_ = Black; // every refresh starts in black
    bool insideList_ = false;
    bool insideCode_ = false;
    std::vector<PreviewStep> steps_;
};

} // namespace

ForumTargetLook TargetLook(int target) {
    switch (target) {
    case ftUSCoH:
        return {{36, 74, 122}, White, {152, 231, 88}, Yellow, "\u2022", 8};
    case ftUSCoV:
        return {{96, 37, 38}, White, {255, 177, 0}, Yellow, "\u2022", 8};
    case ftEuroCoV:
        return {{240, 240, 240}, Black, {0, 80, 178}, Red, "\u25A0", 7};
    default:
        return {{239, 248, 253}, Black, {0, 80, 178}, Blue, "\u25A0", 7};
    }
}

std::vector<PreviewStep> ForumPreview(const ForumLines& lines, int target) {
    PreviewWriter writer(target);
    for (const std::string& line : lines) writer.Line(line);
    return writer.Steps();
}

} // namespace vt
