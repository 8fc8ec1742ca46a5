#include "windows/ForumExport.h"
#include "windows/EnhancementEntries.h"
#include "windows/ForumCopy.h"

#include "engine/Engine.h"
#include "model/BuildLayout.h"
#include "model/DamageRatios.h"
#include "model/Workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vt::test {
namespace {

using layout::Blaster;
using layout::Controller;
using layout::Defender;
using layout::Warshade;
constexpr int Primary = layout::PrimaryColumn, Secondary = layout::SecondaryColumn, Pool = layout::PoolColumn;
// Blaster's Temporary Invulnerability (Blaster): key level 44.
constexpr int ArmourColumn = Secondary, ArmourPosition = 3;

const char* const PowersHeading = "[b][color]Powers and Enhancements:[/color][/b]";

// Both comparisons hold the default layout with nothing switched on; every
// entry is present (no power is marked unavailable).
class ForumExportTest : public ::testing::Test {
  public:
    ForumExportTest() {
        ws->Comparisons[1].Title = "First";
        ws->Comparisons[2].Title = "Second";
        for (int c = 1; c <= 2; ++c) {
            EnhSetRecord& triage = ws->IOSets[c][11];
            triage.Valid = triage.IsSet = true;
            triage.Name = "Triage";
            EnhSetRecord& tissue = ws->IOSets[c][12];
            tissue.Valid = tissue.IsSet = true;
            tissue.Name = "Regen Tissue";
            EnhSetRecord& acc = ws->IOSets[c][1];
            acc.Valid = true;
            acc.MinLevel = 10;
            acc.Increment = 5;
            for (EnhSetRecord* set : {&triage, &tissue, &acc}) {
                for (int o = 1; o <= OptionCount; ++o) {
                    set->Options[o].Used = true;
                    set->Options[o].Option = "Piece " + std::to_string(o);
                }
            }
            EnhSetRecord& hamidon = ws->HOSets[c][1];
            hamidon.Valid = true;
            hamidon.MinLevel = 1;
            hamidon.MaxLevel = 53;
            hamidon.Options[1].Used = true;
            hamidon.Options[1].Option = "Nucleolus";
        }
        options.Archetypes.fill(false);
        options.Archetypes[Blaster] = true;
    }

    BuildSlotRecord& At(int c, int a, int column, int position) { return ws->Build[c][a][column][position]; }
    BuildSlotRecord& Armour(int c) { return At(c, Blaster, ArmourColumn, ArmourPosition); }
    void Slot(BuildSlotRecord& position, int k, EnhSlotRecord slot) { position.Slots[k] = slot; }

    ForumLines Export() const { return BuildForumView(*engine, options, "https://site.example/"); }

    // From the powers heading to the line the results heading is appended to.
    ForumLines Powers() const {
        const ForumLines lines = Export();
        auto from = std::find(lines.begin(), lines.end(), PowersHeading);
        auto to = std::find_if(from, lines.end(), [](const std::string& l) {
            return l.find("[b]Results[/b]") != std::string::npos;
        });
        EXPECT_NE(to, lines.end());
        return ForumLines(from, to == lines.end() ? to : to + 1);
    }

    // The listing line of the Blaster's armour in comparison 1 ("" when absent).
    std::string ArmourLine() const {
        for (const std::string& line : Export())
            if (line.starts_with("Temporary Invulnerability")) return line;
        return {};
    }

    std::unique_ptr<Workspace> ws = MakeWorkspace();
    DamageRatioSettings ratios;
    std::unique_ptr<Engine> engine = MakeEngine(*ws, ratios);
    ForumExportOptions options;
};

std::size_t Count(const ForumLines& lines, std::string_view prefix) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
}

TEST_F(ForumExportTest, SharedSettingsAreWrittenOnceWithoutATitle) {
    const ForumLines lines = Export();
    const ForumLines expected = {
        "[b][url=https://site.example/]Dr. Halvek's CoH/CoV Veltrane[/url][/b]",
        "Version: [b]4.3.0[/b]",
        "",
        "[b][color]Settings:[/color][/b]",
        "",
        "Player Level:[b] 50[/b]",
        "Player Origin:[b] Science[/b]",
        "Minimum Health:[b] 30%[/b]",
        "Result Type:[b] Mission[/b]",
        "Fight Duration:[b] 40 secs[/b]",
        "Rest Period:[b] 40 secs[/b]",
        "Hesitation:[b] 0 secs[/b]",
        "Disturbed:[b] 30%[/b][i] (from fear / sleep)[/i]",
        "Include Streakbreaker:[b] Yes[/b]",
        "Power Issue:[b] [/b]",
        "Group Size:[b] 14[/b]",
        "Groups:[b] 10[/b]",
        "Group Composition:[b] 4:2:1:0[/b][i] (Minion:Lieutenant:Boss:AV/Hero)[/i]",
        "Model Defeating Groups:[b] Yes[/b]",
        "",
        PowersHeading,
    };
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(ForumLines(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(ForumExportTest, DifferentSettingsGetATitledBlockEach) {
    ws->Comparisons[2].Disturbed = 45;
    const ForumLines lines = Export();
    const auto first = std::find(lines.begin(), lines.end(), "[b]First[/b]");
    const auto second = std::find(lines.begin(), lines.end(), "[b]Second[/b]");
    ASSERT_NE(first, lines.end());
    ASSERT_NE(second, lines.end());
    EXPECT_EQ(*(first - 1), "");
    EXPECT_EQ(*(first - 2), "[b][color]Settings:[/color][/b]");
    EXPECT_EQ(*(first + 1), "");
    EXPECT_EQ(*(second - 1), "");
    EXPECT_EQ(*(second - 2), "Model Defeating Groups:[b] Yes[/b]");
    EXPECT_EQ(*(second + 1), "");
    EXPECT_NE(std::find(first, second, "Disturbed:[b] 30%[/b][i] (from fear / sleep)[/i]"), second);
    EXPECT_NE(std::find(second, lines.end(), "Disturbed:[b] 45%[/b][i] (from fear / sleep)[/i]"),
              lines.end());
}

// The Kheldian values count towards shared settings only while a Kheldian is
// exported.
TEST_F(ForumExportTest, KheldianLinesFollowTheExportedKheldians) {
    struct Case {
        bool peacebringer, warshade;
        bool team, defeated;
        std::size_t blocks; // comparison 2 differs in both Kheldian values
    };
    const Case cases[] = {
        {false, false, false, false, 1},
        {true, false, true, false, 2},
        {false, true, true, true, 2},
    };
    ws->Comparisons[2].KheldianBuff = 3;
    ws->Comparisons[2].Defeated = 50;
    for (const Case& c : cases) {
        options.Archetypes[12] = c.peacebringer;
        options.Archetypes[Warshade] = c.warshade;
        const ForumLines lines = Export();
        EXPECT_EQ(Count(lines, "Player Level:"), c.blocks);
        EXPECT_EQ(Count(lines, "Kheldian Team:[b] 0[/b][i] (providing resistance buff)[/i]") > 0, c.team);
        EXPECT_EQ(Count(lines, "Defeated:[b] 20%[/b][i] (of enemy group defeated and visible)[/i]") > 0,
                  c.defeated);
    }
    // Only the defeated share differs: it matters only with the Warshade.
    ws->Comparisons[2].KheldianBuff = 0;
    options.Archetypes[Warshade] = false;
    options.Archetypes[12] = true;
    EXPECT_EQ(Count(Export(), "Player Level:"), 1u);
}

TEST_F(ForumExportTest, ResultTypeChoosesTheTimingAndGroupLines) {
    struct Case {
        int resultType;
        std::vector<std::string> present, absent;
    };
    const Case cases[] = {
        {rtMission,
         {"Result Type:[b] Mission", "Fight Duration", "Rest Period", "Hesitation", "Group Size",
          "Groups:", "Model Defeating Groups"},
         {}},
        {rtAlpha,
         {"Result Type:[b] Alpha"},
         {"Fight Duration", "Rest Period", "Hesitation", "Group Size", "Groups:", "Model Defeating Groups"}},
        {rtPostAlpha,
         {"Result Type:[b] Post-alpha", "Fight Duration", "Hesitation", "Group Size",
          "Model Defeating Groups"},
         {"Rest Period", "Groups:"}},
        {7, {"Fight Duration", "Rest Period", "Hesitation", "Group Size"}, {"Result Type", "Groups:"}},
    };
    ws->Comparisons[1].CycleGroups = false;
    options.Comparison2 = false;
    for (const Case& c : cases) {
        ws->Comparisons[1].ResultType = c.resultType;
        const ForumLines lines = Export();
        for (const std::string& label : c.present) {
            EXPECT_EQ(Count(lines, label), 1u) << c.resultType << label;
        }
        for (const std::string& label : c.absent) {
            EXPECT_EQ(Count(lines, label), 0u) << c.resultType << label;
        }
        EXPECT_EQ(Count(lines, "Model Defeating Groups:[b] No[/b]"), c.resultType == rtAlpha ? 0u : 1u);
    }
}

TEST_F(ForumExportTest, ChecksChooseTheExportedComparisons) {
    struct Case {
        bool first, second;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {true, true, {"First", "Second"}},
        {true, false, {"First"}},
        {false, true, {"Second"}},
        {false, false, {"Second"}},
    };
    ws->Comparisons[2].PlayerLevel = 40; // titled settings blocks
    for (const Case& c : cases) {
        options.Comparison1 = c.first;
        options.Comparison2 = c.second;
        const ForumLines lines = Export();
        std::vector<std::string> shown;
        for (const std::string title : {"First", "Second"})
            if (std::find(lines.begin(), lines.end(), title) != lines.end()) shown.push_back(title);
        EXPECT_EQ(shown, c.titles);
        EXPECT_EQ(Count(lines, "Player Level:"), c.titles.size());
    }
}

TEST_F(ForumExportTest, EmptySupportSetsVanishAndTheListTagMovesOn) {
    At(1, Controller, Primary, 1).Active = true; // Healing Aura (Controller), no slots
    options.Comparison2 = false;
    EXPECT_EQ(Powers(), (ForumLines{
                            PowersHeading,
                            "",
                            "[list][*][b]Controller Support[/b]",
                            "",
                            "Healing Aura: [b]-[/b]",
                            "",
                            "[*][b]Blaster[/b]",
                            "",
                            "-[/list][color][b]Results[/b][/color]",
                        }));

    // With no support set in use the first archetype opens the list.
    At(1, Controller, Primary, 1).Active = false;
    const ForumLines lines = Powers();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "[list][*][b]Blaster[/b]");
    EXPECT_EQ(Count(lines, "[list]"), 1u);
}

TEST_F(ForumExportTest, SupportSetsOfDifferentBuildsAreListedPerComparison) {
    At(1, Defender, Primary, 1).Active = true;
    At(2, Defender, Primary, 1).Active = true;
    Slot(At(2, Defender, Primary, 1), 1, {ecHEAL, egSO, 0, 0, 0});
    EXPECT_EQ(Powers(), (ForumLines{
                            PowersHeading,
                            "",
                            "[list][*][b]Defender Support[/b] (First)",
                            "",
                            "Healing Aura: [b]-[/b]",
                            "",
                            "[*][b]Defender Support[/b] (Second)",
                            "",
                            "Healing Aura: [b]Heal[/b](SO:50)",
                            "",
                            "[*][b]Blaster[/b]",
                            "",
                            "-[/list][color][b]Results[/b][/color]",
                        }));
}

// Why the copied text is not well-formed markup, or "" when it is: every tag
// closed in the order opened, every colour tag with its colour word.
std::string MarkupFault(const std::string& text) {
    std::vector<std::string> open;
    for (std::size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1)) {
        const std::size_t end = text.find(']', at);
        if (end == std::string::npos) return "unclosed bracket at " + std::to_string(at);
        const std::string tag = text.substr(at + 1, end - at - 1);
        if (tag == "*") continue;
        if (tag.starts_with("/")) {
            if (open.empty() || open.back() != tag.substr(1)) return "[" + tag + "] closes nothing open";
            open.pop_back();
            continue;
        }
        const std::string name = tag.substr(0, tag.find_first_of("=:"));
        if (name == "color" && (tag.size() <= 6 || tag[5] != ':')) return "[" + tag + "] without a colour";
        if (name != "b" && name != "i" && name != "url" && name != "color" && name != "list" &&
            name != "code")
            return "unknown tag [" + tag + "]";
        open.push_back(name);
    }
    return open.empty() ? "" : "[" + open.back() + "] left open";
}

TEST_F(ForumExportTest, EveryChoiceOfBoxesGivesWellFormedMarkup) {
    enum Archetypes { None, One, All };
    for (const Archetypes archetypes : {None, One, All}) {
        for (const bool supportInUse : {false, true}) {
            for (int boxes = 0; boxes < 16; ++boxes) {
                options.Archetypes.fill(archetypes == All);
                if (archetypes == One) options.Archetypes[Blaster] = true;
                At(1, Controller, Primary, 1).Active = supportInUse;
                options.Comparison1 = (boxes & 1) != 0;
                options.Comparison2 = (boxes & 2) != 0;
                options.Powers = (boxes & 4) != 0;
                options.Ratios = (boxes & 8) != 0;
                const ForumLines lines = Export();
                EXPECT_EQ(MarkupFault(ForumClipboardText(lines, ftEuroCoH)), "")
                    << "archetypes " << archetypes << ", support " << supportInUse << ", boxes " << boxes;
                // With nothing listed the results still start a line of their own.
                EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                        [](const std::string& l) {
                                            return l.find("Powers and Enhancements") != std::string::npos &&
                                                   l.find("Results") != std::string::npos;
                                        }),
                          0)
                    << "boxes " << boxes;
            }
        }
    }
}

TEST_F(ForumExportTest, PowersOffLeavesTwoEmptyLinesBeforeTheResults) {
    options.Powers = false;
    const ForumLines lines = Export();
    const auto results = std::find(lines.begin(), lines.end(), "[color][b]Results[/b][/color]");
    ASSERT_NE(results, lines.end());
    EXPECT_EQ(*(results - 1), "");
    EXPECT_EQ(*(results - 2), "Model Defeating Groups:[b] Yes[/b]");
    EXPECT_EQ(Count(lines, PowersHeading), 0u);
}

TEST_F(ForumExportTest, EnhancementEntriesOfAPowerInUse) {
    struct Case {
        const char* what;
        std::vector<EnhSlotRecord> slots;
        std::string expected; // after "Temporary Invulnerability: "
    };
    const Case cases[] = {
        {"alike SOs count together",
         {{ecACC, egSO, 3}, {ecACC, egSO, 3}, {ecACC, egSO, 3}},
         "[b]3xAcc[/b](SO:53)"},
        {"alike SOs whose set fields hold an earlier file's pieces",
         {{ecACC, egSO, 3, 11, 2}, {ecACC, egSO, 3, 4, 5}, {ecACC, egSO, 3}},
         "[b]3xAcc[/b](SO:53)"},
        {"levels apart stay apart",
         {{ecDAMRES, egTO, -4}, {ecDAMRES, egTO, -4}, {ecDAMRES, egDO, 0}, {ecDAMRES, egTO, 2}},
         "[b]2xDamRes[/b](TO:46), [b]DamRes[/b](DO:50), [b]DamRes[/b](TO:52)"},
        {"far above the player", {{ecACC, egSO, 4}}, "[b]-[/b]"},
        {"Hamidon-type within three levels", {{ecHEAL, egHO, -3, 1, 1}}, "[b]Nucleolus[/b](HO:47)"},
        {"Hamidon-type too far below", {{ecHEAL, egHO, -4, 1, 1}}, "[b]-[/b]"},
        {"common IO on its level steps", {{ecACC, egIO, -4, 1, 1}}, "[b]Acc[/b](IO:45)"},
        {"set IO", {{ecHEAL, egIO, 0, 11, 2}, {ecHEAL, egIO, 0, 11, 2}}, "[b]2xTriage[/b](Piece 2:50)"},
        {"unused piece", {{ecHEAL, egIO, 0, 12, 6}}, "[b]-[/b]"},
        {"missing set", {{ecHEAL, egIO, 0, 13, 1}, {ecHEAL, egIO, 0, 99, 1}}, "[b]-[/b]"},
    };
    ws->IOSets[1][12].Options[6].Used = false;
    Armour(1).Active = true;
    At(1, Blaster, Pool, 1).Active = true; // Hover (Blaster), listed after the armour
    options.Comparison2 = false;
    for (const Case& c : cases) {
        Armour(1).Slots = {};
        for (std::size_t k = 0; k < c.slots.size(); ++k) Armour(1).Slots[k + 1] = c.slots[k];
        EXPECT_EQ(ArmourLine(), "Temporary Invulnerability: " + c.expected) << c.what;
    }
    EXPECT_EQ(Powers().back(), "Hover: [b]-[/b][/list][color][b]Results[/b][/color]");
}

TEST_F(ForumExportTest, PowersNotYetAvailableAreNotInUse) {
    Armour(1).Active = true;
    ws->Comparisons[1].PlayerLevel = 43; // the armour comes at 44
    options.Comparison2 = false;
    EXPECT_EQ(ArmourLine(), "");
}

TEST_F(ForumExportTest, SetBonusesOfPowersThatAreOff) {
    BuildSlotRecord& armour = Armour(1);
    armour.HasSetBonus = armour.IOSetInclude = true;
    ws->IOSets[1][12].Options[3].Bonus = true;
    Slot(armour, 1, {ecHEAL, egIO, 0, 11, 1});
    Slot(armour, 2, {ecHEAL, egIO, 0, 11, 2});
    Slot(armour, 3, {ecHEAL, egIO, 0, 12, 3}); // a bonus piece alone
    Slot(armour, 4, {ecACC, egIO, 0, 1, 1});   // common IOs earn nothing
    Slot(armour, 5, {ecACC, egSO, 0});
    options.Comparison2 = false;
    const std::string expected = "Additional IO Bonuses: [b]Triage[/b](2), [b]Regen Tissue[/b](Piece 3)";
    ForumLines lines = Powers();
    EXPECT_EQ(Count(lines, expected), 1u);

    // One piece of a set alone earns nothing; the whole line goes.
    ws->IOSets[1][12].Options[3].Bonus = false;
    armour.Slots[2] = {};
    lines = Powers();
    EXPECT_EQ(Count(lines, "Additional IO Bonuses"), 0u);
    EXPECT_EQ(lines.back(), "-[/list][color][b]Results[/b][/color]");

    struct Case {
        const char* what;
        void (*change)(BuildSlotRecord&, ComparisonRecord&);
    };
    const Case notListed[] = {
        {"no set bonus", [](BuildSlotRecord& p, ComparisonRecord&) { p.HasSetBonus = false; }},
        {"bonuses not included", [](BuildSlotRecord& p, ComparisonRecord&) { p.IOSetInclude = false; }},
        {"player too young", [](BuildSlotRecord&, ComparisonRecord& r) { r.PlayerLevel = 40; }},
    };
    for (const Case& c : notListed) {
        armour.Slots[2] = {ecHEAL, egIO, 0, 11, 2};
        armour.HasSetBonus = armour.IOSetInclude = true;
        ws->Comparisons[1].PlayerLevel = 50;
        c.change(armour, ws->Comparisons[1]);
        EXPECT_EQ(Count(Powers(), "Additional IO Bonuses"), 0u) << c.what;
    }
}

// How the Blaster's listing is headed when both comparisons are exported.
TEST_F(ForumExportTest, IdenticalBuildsAreListedOnce) {
    struct Case {
        const char* what;
        void (*change)(ForumExportTest&);
        std::vector<std::string> headings;
    };
    const std::vector<std::string> once = {"[list][*][b]Blaster[/b]"};
    const std::vector<std::string> both = {"[list][*][b]Blaster [/b](First)", "[*][b]Blaster [/b](Second)"};
    const Case cases[] = {
        {"same", [](ForumExportTest&) {}, once},
        {"different settings alone", [](ForumExportTest& t) { t.ws->Comparisons[2].Disturbed = 10; }, once},
        {"one more alike enhancement",
         [](ForumExportTest& t) {
             t.Slot(t.Armour(2), 3, {ecDAMRES, egSO, 0});
         },
         both},
        {"switched on in one only", [](ForumExportTest& t) { t.Armour(2).Active = false; }, both},
        {"an SO's set fields left over from an earlier file",
         [](ForumExportTest& t) {
             t.Armour(2).Slots[1].SetIndex = 11;
             t.Armour(2).Slots[1].Option = 3;
         },
         once},
        {"set bonuses included in one only",
         [](ForumExportTest& t) {
             for (int c = 1; c <= 2; ++c) {
                 t.Armour(c).Active = false;
                 t.Armour(c).HasSetBonus = true;
                 t.Slot(t.Armour(c), 1, {ecHEAL, egIO, 0, 11, 1});
                 t.Slot(t.Armour(c), 2, {ecHEAL, egIO, 0, 11, 2});
             }
             t.Armour(1).IOSetInclude = true;
         },
         both},
        {"defence set only in the second",
         [](ForumExportTest& t) { t.ws->Powers[1][t.Armour(1).PowerIndex - 2][Base].Unavailable = true; },
         {"[list][*][b]Blaster[/b]"}},
    };
    for (const Case& c : cases) {
        ws = MakeWorkspace();
        engine = MakeEngine(*ws, ratios);
        ws->Comparisons[1].Title = "First";
        ws->Comparisons[2].Title = "Second";
        for (int k = 1; k <= 2; ++k) {
            Armour(k).Active = true;
            Slot(Armour(k), 1, {ecDAMRES, egSO, 0});
            Slot(Armour(k), 2, {ecDAMRES, egSO, 0});
            ws->IOSets[k][11] = EnhSetRecord{};
            ws->IOSets[k][11].Valid = ws->IOSets[k][11].IsSet = true;
            ws->IOSets[k][11].Name = "Triage";
            for (int o = 1; o <= OptionCount; ++o) ws->IOSets[k][11].Options[o].Used = true;
        }
        c.change(*this);
        std::vector<std::string> headings;
        for (const std::string& line : Powers())
            if (line.find("[*]") != std::string::npos) headings.push_back(line);
        EXPECT_EQ(headings, c.headings) << c.what;
    }
}

TEST_F(ForumExportTest, ResultsTablePadsNamesAndFormatsFigures) {
    options.Archetypes[9] = true; // "Scrapper Super Reflex", 21 characters
    options.Comparison2 = false;
    TypeVector& blaster = engine->Results[1][1][Blaster].Sustainable;
    blaster = {1, 2, 3, 4, 5, 6, 7, 8, 45.26};
    blaster[dtPsionic] = 12345.67;
    engine->Results[1][1][9].Sustainable[AverageType] = std::numeric_limits<double>::quiet_NaN();
    const ForumLines lines = Export();
    const auto code = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.starts_with("[code]    "); });
    ASSERT_NE(code, lines.end());
    EXPECT_EQ(
        ForumLines(code, code + 6),
        (ForumLines{
            "[code]                      Average   Smash  Lethal  Energy NEnergy    Fire    Cold   Toxic "
            "Psionic",
            "",
            "First",
            "",
            "Blaster                  45.3     1.0     2.0     3.0     4.0     5.0     6.0     7.0 12345.7",
            "Scrapper Super Reflex       -     0.0     0.0     0.0     0.0     0.0     0.0     0.0     "
            "0.0[/code]",
        }));
}

TEST_F(ForumExportTest, SecondComparisonsResultsFollowAnEmptyLine) {
    ws->Powers[2][ws->Build[2][Blaster][Secondary][1].PowerIndex][Base].Unavailable = true;
    options.Archetypes[2] = true;
    const ForumLines lines = Export();
    const auto second = std::find(lines.begin(), lines.end(), "Second");
    ASSERT_NE(second, lines.end());
    EXPECT_EQ(*(second - 2), ForumResultRow("Tanker Stone Armor", engine->Results[1][1][2].Sustainable));
    EXPECT_EQ(*(second - 1), "");
    EXPECT_EQ(*(second + 1), "");
    // The Blaster's defence set is missing from the second comparison's data.
    EXPECT_EQ(*(second + 2),
              ForumResultRow("Tanker Stone Armor", engine->Results[1][2][2].Sustainable) + "[/code]");
}

TEST_F(ForumExportTest, RatiosSectionLinesUpUnderItsHeadings) {
    ratios.MeleeRatio[dtSmash] = 0.123456;
    ForumLines lines = Export();
    const auto heading = std::find(lines.begin(), lines.end(), "[color][b]Ratios[/b][/color]");
    ASSERT_NE(heading, lines.end());
    EXPECT_EQ(
        ForumLines(heading, lines.end()),
        (ForumLines{
            "[color][b]Ratios[/b][/color]",
            "",
            "[code]                         Smash  Lethal  Energy NEnergy    Fire    Cold   Toxic Psionic",
            "",
            "Melee                   12.35%  70.00%  70.00%  70.00%  70.00%  70.00%  10.00%   0.00%",
            "Ranged                  20.00%  20.00%  20.00%  20.00%  20.00%  20.00%  60.00%  60.00%",
            "AoE                     10.00%  10.00%  10.00%  10.00%  10.00%  10.00%  30.00%  40.00%",
            "",
            "Damage Split            25.00%  25.00%  13.00%   7.00%  14.00%   6.00%   5.00%   5.00%",
            "",
            "                         Melee  Ranged",
            "",
            "Enemy Distance          75.00%  25.00%",
            "",
            "                            +0      +1      +2      +3      +4",
            "",
            "Enemy Level             20.00%  20.00%  20.00%  20.00%  20.00%[/code]",
        }));
    options.Ratios = false;
    lines = Export();
    EXPECT_TRUE(lines.back().ends_with("[/code]"));
    EXPECT_EQ(Count(lines, "[color][b]Ratios"), 0u);
}

TEST_F(ForumExportTest, CopyPutsTheTargetsColourIntoTheFirstColourTag) {
    struct Case {
        int target;
        const char* settings;
    };
    const Case cases[] = {
        {1, "[b][color:yellow]Settings:[/color][/b]"}, {2, "[b][color:yellow]Settings:[/color][/b]"},
        {3, "[b][color:blue]Settings:[/color][/b]"},   {4, "[b][color:red]Settings:[/color][/b]"},
        {0, "[b][color:blue]Settings:[/color][/b]"},
    };
    const ForumLines lines = {"[b][color]Settings:[/color][/b]", "[color][color]", "plain [b]x[/b]", ""};
    for (const Case& c : cases) {
        const ForumLines copy = CopyForumLines(lines, c.target);
        ASSERT_EQ(copy.size(), lines.size());
        EXPECT_EQ(copy[0], c.settings);
        EXPECT_EQ(copy[1], "[color" + std::string(ColourWord(c.target)) + "][color]");
        EXPECT_EQ(copy[2], lines[2]);
    }
    EXPECT_EQ(ForumClipboardText(lines, 4),
              "[b][color:red]Settings:[/color][/b]\n[color:red][color]\nplain [b]x[/b]\n\n");
}

TEST(ForumSiteAddressTest, IsTheUpdateAddressesSite) {
    EXPECT_EQ(ForumSiteAddress("https://veltrane.example.org/update/"), "https://veltrane.example.org/");
    EXPECT_EQ(ForumSiteAddress("http://127.0.0.1:8080"), "http://127.0.0.1:8080/");
    EXPECT_EQ(ForumSiteAddress("veltrane.example.org"), "veltrane.example.org");
    // What the post must never carry: user information, path, query, fragment.
    const struct {
        const char* url;
        const char* site;
    } hidden[] = {
        {"https://user:secret@veltrane.example.org/update/", "https://veltrane.example.org/"},
        {"https://user:s@cret@veltrane.example.org:8443/", "https://veltrane.example.org:8443/"},
        {"https://veltrane.example.org?v=1", "https://veltrane.example.org/"},
        {"https://veltrane.example.org#top", "https://veltrane.example.org/"},
        {"https://[::1]:99?key=abc#x", "https://[::1]:99/"},
        {"user:secret@veltrane.example.org/update", "veltrane.example.org"},
    };
    for (const auto& c : hidden) EXPECT_EQ(ForumSiteAddress(c.url), c.site) << c.url;
}

TEST(EnhancementEntriesTest, BonusModeCountsPiecesPerSetAndKeepsBonusPieces) {
    auto ws = MakeWorkspace();
    EnhSetRecord& set = ws->IOSets[1][11];
    set.Valid = set.IsSet = true;
    for (int o = 1; o <= OptionCount; ++o) set.Options[o].Used = true;
    set.Options[4].Bonus = true;
    BuildSlotRecord position;
    position.PowerKey = 1;
    position.Slots[1] = {ecHEAL, egIO, 0, 11, 1};
    position.Slots[2] = {ecHEAL, egIO, 5, 11, 4};
    position.Slots[3] = {ecHEAL, egIO, 0, 11, 2};
    const EnhancementEntries expected = {{ecHEAL, egIO, 0, 11, 0, 3}, {ecHEAL, egIO, 0, 11, 4, 1}};
    EXPECT_EQ(CollectEnhancementEntries(*ws, 1, position, EntryMode::Bonus), expected);
    // Normal mode keeps each piece and level apart.
    EXPECT_EQ(CollectEnhancementEntries(*ws, 1, position, EntryMode::Normal).size(), 3u);
    EXPECT_TRUE(SameEntries(expected, {expected[1], expected[0]}));
    EXPECT_FALSE(SameEntries(expected, {expected[0], expected[0]}));
}

} // namespace
} // namespace vt::test
