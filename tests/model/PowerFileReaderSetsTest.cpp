#include "PowerFileReaderFixture.h"
#include "model/EnhanceValues.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

using PowerFileReaderSetsTest = PowerFileReaderFixture;

// Sections of the first HO sets and IO sets by index.
std::string HO(int i) {
    return "[HO SET: " + std::string(HOSetNames[i]) + "]\n";
}
std::string IO(int i) {
    return "[IO SET: " + std::string(IOSetNames[i]) + "]\n";
}

TEST_F(PowerFileReaderSetsTest, OptionAndBonusHeadersSelectWhereKeysGo) {
    struct Case {
        const char* header;
        bool bonus;
        int selected;
    };
    const Case cases[] = {
        {"(Option 3)", false, 3}, {"(Option 9)", false, 6},      {"(Option x)", false, 1},
        {"(Option 0)", false, 1}, {"(Option -4)", false, 1},     {"(Option 2", false, 1},
        {"(Option)", false, 1},   {"(Option 4) tail", false, 4}, {"(Bonus 4)", true, 4},
        {"(Bonus 1)", true, 2},   {"(Bonus 9)", true, 6},        {"(Bonus ?)", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        ASSERT_EQ(ReadTitled(IO(11) + "Group=HEAL\n" + c.header + "\nHeal=50\nBonus=Text\nRegen=10\n"),
                  lrLoaded);
        const EnhSetRecord& set = ws->IOSets[LoadBuffer][11];
        for (int o = 1; o <= OptionCount; ++o) {
            EXPECT_EQ(set.Options[o].Used, !c.bonus && o == c.selected) << o;
            EXPECT_EQ(set.Options[o].Heal, !c.bonus && o == c.selected ? 0.5 : 0.0) << o;
        }
        for (int b = 2; b <= OptionCount; ++b) {
            EXPECT_EQ(set.Bonuses[b].Bonus, c.bonus && b == c.selected ? "Text" : "") << b;
            EXPECT_EQ(set.Bonuses[b].Heal, c.bonus && b == c.selected ? 0.5 : 0.0) << b;
            EXPECT_EQ(set.Bonuses[b].Regen, c.bonus && b == c.selected ? 0.1 : 0.0) << b;
        }
        if (!c.bonus) {
            EXPECT_EQ(set.FirstOption, c.selected);
        }
    }
}

TEST_F(PowerFileReaderSetsTest, OptionAndBonusKeysConvertByMode) {
    ASSERT_EQ(ReadTitled(IO(23) +
                         "Name=Steadfast Protection\n"
                         "Option=Before any header\n" // option 1, not marked used
                         "(Option 2)\nOption=Res/Def\nUnique=1\nBonus=1\nToHit=5\nDefence Debuff=5\n"
                         "Health=12\nDuration=8\nKnockback=4\nRun Speed=10\nResistance=30\n"
                         "Resistance Smash=3\nChance=20\nDefence Increase=3\n"
                         "(Bonus 5)\nHealth=12\nDefence Melee=2.5\nDefence Psionic=1\nOption=ignored\n"
                         "Unique=1\nRecharge Increase=5\n"
                         "Group=DAMRES\nSet=1\n" // set keys count in either mode
                         "(Option 4)\nRegen Enhanceable=3\n"),
              lrLoaded);
    const EnhSetRecord& set = ws->IOSets[LoadBuffer][23];
    EXPECT_EQ(set.Name, "Steadfast Protection");
    EXPECT_EQ(set.Class, ecDAMRES);
    EXPECT_TRUE(set.IsSet);
    EXPECT_EQ(set.Options[1].Option, "Before any header");
    EXPECT_FALSE(set.Options[1].Used);
    EXPECT_EQ(set.FirstOption, 2);
    const EnhOptRecord& o = set.Options[2];
    EXPECT_TRUE(o.Unique);
    EXPECT_TRUE(o.Bonus);
    EXPECT_EQ(o.ToHitDebuff, -0.05);
    EXPECT_EQ(o.Defence, -0.05);
    EXPECT_EQ(o.Health, 12.0); // a plain number in an option
    EXPECT_EQ(o.Duration, 8.0);
    EXPECT_EQ(o.Knockback, 4.0);
    EXPECT_EQ(o.RunSpeed, 10.0);
    EXPECT_EQ(o.Resistance, 0.3);
    EXPECT_EQ(o.Chance, 0.2);
    EXPECT_EQ(o.DefenceIncrease, 0.03);
    const EnhBonusRecord& b = set.Bonuses[5];
    EXPECT_EQ(b.Health, 0.12); // a percent in a bonus
    EXPECT_EQ(b.PositionDefence[ptMelee], 0.025);
    EXPECT_EQ(b.Defence[dtPsionic], 0.01);
    EXPECT_EQ(b.RechargeIncrease, 0.05);
    EXPECT_TRUE(set.Options[4].Used);
    // Typed keys belong to bonuses, option keys to options.
    for (const auto& bonus : set.Bonuses) EXPECT_EQ(bonus.Resistance[dtSmash], 0.0);
    for (const auto& option : set.Options) EXPECT_NE(option.Option, "ignored");
    EXPECT_EQ(report.Findings.size(), 4u); // Resistance Smash, Option, Unique, Regen Enhanceable
}

TEST_F(PowerFileReaderSetsTest, ValidityAndFirstOfClassPerFamily) {
    ASSERT_EQ(ReadTitled(HO(1) + "Group=ACC\n" + HO(2) + "Group=ACC\n" + HO(3) + "Name=no group\n" + HO(4) +
                         "Group=defbuf\n" + HO(5) + "Group=DEFBUF\n" + IO(1) + "Group=WHATEVER\n" + IO(2) +
                         "Group=ACC\n" + IO(3) + "Group=\n" + IO(4) +
                         "Group=RECRED\n(Option 3)\n(Option 2)\n"),
              lrLoaded);
    const auto& ho = ws->HOSets[LoadBuffer];
    const auto& io = ws->IOSets[LoadBuffer];
    struct Expect {
        const EnhSetRecord& set;
        bool valid;
        int cls;
        bool first;
    };
    const Expect expects[] = {
        {ho[1], true, ecACC, true}, {ho[2], true, ecACC, false},   {ho[3], false, 0, false},
        {ho[4], true, 0, false},    {ho[5], true, ecDEFBUF, true}, {io[1], true, 0, false},
        {io[2], true, ecACC, true}, {io[3], false, 0, false},      {io[4], true, ecRECRED, true},
    };
    for (std::size_t i = 0; i < std::size(expects); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expects[i].set.Valid, expects[i].valid);
        EXPECT_EQ(expects[i].set.Class, expects[i].cls);
        EXPECT_EQ(expects[i].set.FirstOfClass, expects[i].first);
    }
    EXPECT_EQ(ho[3].Family, 1);
    EXPECT_EQ(io[4].Family, 4);
    EXPECT_EQ(io[4].FirstOption, 2);
    EXPECT_EQ(ho[1].FirstOption, 0); // no option defined
    // The two groups that name no class are worth a note.
    ASSERT_EQ(report.Findings.size(), 2u);
    EXPECT_EQ(report.Findings[0].Text, "Group=defbuf");
    EXPECT_EQ(report.Findings[1].Text, "Group=WHATEVER");
}

TEST_F(PowerFileReaderSetsTest, LevelLimitsAsWrittenAndStepsOfAtLeastOne) {
    ASSERT_EQ(ReadTitled(IO(1) + "Group=ACC\nMin Level=1\nMax Level=60\nIncrement=0\n" + IO(2) +
                         "Group=HEAL\nMin Level=25\nMax Level=35\nIncrement=5\nIncrement=-2\nIncrement=x\n" +
                         IO(3) + "Group=RECRED\nMin Level=abc\nMax Level=\nIncrement=5\n" + HO(1) +
                         "Group=ACC\nMin Level=1\nMax Level=60\n"),
              lrLoaded);
    const auto& io = ws->IOSets[LoadBuffer];
    EXPECT_EQ(io[1].MinLevel, 1);
    EXPECT_EQ(io[1].MaxLevel, 60);
    EXPECT_EQ(io[1].Increment, 1);
    EXPECT_EQ(io[2].MinLevel, 25);
    EXPECT_EQ(io[2].MaxLevel, 35);
    EXPECT_EQ(io[2].Increment, 5);
    EXPECT_EQ(io[3].MinLevel, 1); // the template's
    EXPECT_EQ(io[3].MaxLevel, 50);
    // Steps count from the set's own lowest level: 1, 6, ... 46 at level 50.
    EXPECT_EQ(EnhancementLevel(io[3], 50, 0), 46);
    // HO levels are relative to the player and need no table: as written.
    EXPECT_EQ(ws->HOSets[LoadBuffer][1].MinLevel, 1);
    EXPECT_EQ(ws->HOSets[LoadBuffer][1].MaxLevel, 60);
    // A set without a section stays the template.
    EXPECT_EQ(io[4], BlankSet);
}

} // namespace
} // namespace vt::test
