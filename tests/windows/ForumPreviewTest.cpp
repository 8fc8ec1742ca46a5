#include "windows/ForumPreview.h"

#include <gtest/gtest.h>

#include <string>

namespace vt::test {
namespace {

// The steps as one text: inserts as they are, "\n" for a new paragraph and
// "{n}" for an indent.
std::string Shape(const std::vector<PreviewStep>& steps) {
    std::string out;
    for (const PreviewStep& s : steps) {
        if (s.What == PreviewStep::Insert) out += s.Text;
        if (s.What == PreviewStep::Break) out += "\n";
        if (s.What == PreviewStep::FirstIndent) out += "{" + std::to_string(s.Indent) + "}";
    }
    return out;
}

const PreviewStep& InsertOf(const std::vector<PreviewStep>& steps, std::string_view text) {
    for (const PreviewStep& s : steps)
        if (s.What == PreviewStep::Insert && s.Text == text) return s;
    ADD_FAILURE() << "no insert of " << text;
    static const PreviewStep none;
    return none;
}

std::string Rule() {
    std::string rule;
    for (int i = 0; i < PreviewRuleLength; ++i) rule += "\u00AF";
    return rule;
}

TEST(ForumPreview, TagsShapeTheParagraphs) {
    const struct {
        ForumLines lines;
        std::string shape;
    } cases[] = {
        // A line ends in a new paragraph also when it ends in a tag.
        {{"Player Level:[b] 50[/b]", "Power Issue:[b] I11"}, "{2}Player Level: 50\n{2}Power Issue: I11\n"},
        {{""}, "{2}\n"},
        // The address of a link is not shown.
        {{"[b][url=https://example.org/]Dr. Halvek's[/url][/b]"}, "{2}Dr. Halvek's\n"},
        {{"[list]", "[*][b]Tanker[/b]", "", "Rock Armor: [b]-[/b][/list]x"},
         "{2}{10}\n{33}{19}\u25A0 Tanker\n{33}\n{33}Rock Armor: -\n{2}\nx\n"},
        {{"[code]  Average", "Tanker   1.0[/code]"},
         "{2}Code:\n\n" + Rule() + "\n  Average\n{2}Tanker   1.0\n\n" + Rule() + "\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shape(ForumPreview(c.lines, ftEuroCoH)), c.shape) << c.lines[0];
}

TEST(ForumPreview, ABracketThatStartsNoTagIsDrawnAsText) {
    const struct {
        const char* line;
        std::string shape;
    } cases[] = {
        {"[b]Set [A][/b] done", "{2}Set [A] done\n"},
        {"abc[", "{2}abc[\n"},
        {"[", "{2}[\n"},
        {"[[b]x", "{2}[x\n"},
        {"[B]upper", "{2}[B]upper\n"},
        {"[url=no end", "{2}\n"},
        {"[/list", "{2}[/list\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shape(ForumPreview({c.line}, ftUSCoH)), c.shape) << c.line;
}

TEST(ForumPreview, ColoursFollowTheTargetAndStartBlack) {
    const ForumLines lines{"plain [b][url=x]site[/url] after", "[color]Settings:[/color] done"};
    const struct {
        int target;
        PreviewColour normal, link, highlight;
    } cases[] = {{ftUSCoH, {255, 255, 255}, {152, 231, 88}, {255, 255, 0}},
                 {ftUSCoV, {255, 255, 255}, {255, 177, 0}, {255, 255, 0}},
                 {ftEuroCoH, {0, 0, 0}, {0, 80, 178}, {0, 0, 255}},
                 {ftEuroCoV, {0, 0, 0}, {0, 80, 178}, {255, 0, 0}}};
    for (const auto& c : cases) {
        const auto steps = ForumPreview(lines, c.target);
        EXPECT_EQ(InsertOf(steps, "plain ").Format.Colour, PreviewColour{}) << c.target;
        EXPECT_EQ(InsertOf(steps, "site").Format.Colour, c.link) << c.target;
        EXPECT_TRUE(InsertOf(steps, "site").Format.Bold);
        EXPECT_EQ(InsertOf(steps, " after").Format.Colour, c.normal) << c.target;
        EXPECT_EQ(InsertOf(steps, "Settings:").Format.Colour, c.highlight) << c.target;
        EXPECT_EQ(InsertOf(steps, " done").Format.Colour, c.normal) << c.target;
    }
    EXPECT_EQ(TargetLook(ftUSCoV).Background, (PreviewColour{96, 37, 38}));
    EXPECT_EQ(TargetLook(ftEuroCoV).Background, (PreviewColour{240, 240, 240}));
    // A stored target outside 1..4 draws as the European CoH forum.
    EXPECT_EQ(TargetLook(9).Background, TargetLook(ftEuroCoH).Background);
}

TEST(ForumPreview, CodeIsMonospacedAndTheCaptionSizeFollowsTheTarget) {
    const ForumLines lines{"[i]before[/i]", "[code]Average", "row[/code]", "after"};
    for (const int target : {ftUSCoH, ftEuroCoV}) {
        const auto steps = ForumPreview(lines, target);
        EXPECT_EQ(InsertOf(steps, "Code:").Format.Size, target == ftUSCoH ? 8 : 7);
        EXPECT_TRUE(InsertOf(steps, "before").Format.Italic);
        EXPECT_EQ(InsertOf(steps, "before").Format.Face, PreviewFace::Text);
        EXPECT_EQ(InsertOf(steps, "Average").Format.Face, PreviewFace::Mono);
        EXPECT_FALSE(InsertOf(steps, "Average").Format.Italic);
        EXPECT_EQ(InsertOf(steps, "row").Format.Face, PreviewFace::Mono);
        EXPECT_EQ(InsertOf(steps, Rule()).Format.Face, PreviewFace::Mono);
        EXPECT_EQ(InsertOf(steps, "after").Format.Face, PreviewFace::Text);
        // The rows and both rules are code; the caption and the text around are not.
        for (const PreviewStep& s : steps) {
            if (s.What == PreviewStep::Insert) {
                EXPECT_EQ(s.Format.Code, s.Text == "Average" || s.Text == "row" || s.Text == Rule())
                    << s.Text;
            }
        }
        EXPECT_EQ(InsertOf(steps, "after").Format.Size, PreviewTextSize);
    }
}

TEST(ForumPreview, ListItemsGetTheTargetsBulletAtThirteenPoints) {
    for (const int target : {ftUSCoV, ftEuroCoH}) {
        const auto steps = ForumPreview({"[list][*][b]Tanker[/b]"}, target);
        const PreviewStep& bullet = InsertOf(steps, TargetLook(target).Bullet);
        EXPECT_EQ(bullet.Format.Size, 13);
        EXPECT_EQ(InsertOf(steps, " ").Format.Face, PreviewFace::Mono);
        EXPECT_EQ(InsertOf(steps, "Tanker").Format.Size, PreviewTextSize);
    }
    EXPECT_EQ(TargetLook(ftUSCoH).Bullet, "\u2022");
}

} // namespace
} // namespace vt::test
