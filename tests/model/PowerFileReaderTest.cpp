#include "PowerFileReaderFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace vt::test {
namespace {

using PowerFileReaderTest = PowerFileReaderFixture;

TEST_F(PowerFileReaderTest, ReadsEverySectionKindOfASmallFile) {
    ASSERT_EQ(ReadFile(PowerFileData("small.cohpwr")), lrLoaded) << error;
    EXPECT_EQ(header.Title, "Issue 11 Test Data");
    EXPECT_TRUE(header.ED);
    EXPECT_FALSE(header.ToHitResist);
    EXPECT_TRUE(header.ScaledDefence);

    const auto& health = ws->HealthTable[LoadBuffer];
    EXPECT_EQ(health[1][1], 107.1);
    EXPECT_EQ(health[1][50], 1874.2);
    EXPECT_EQ(health[1][3], 0.0);
    EXPECT_EQ(health[2][50], 1338.7);
    EXPECT_EQ(ws->MaxHealthTable[LoadBuffer][1][50], 3212.6);
    EXPECT_EQ(ws->MaxHealthTable[LoadBuffer][2][50], 0.0);

    const auto& accuracy = ws->AccuracyTable[LoadBuffer];
    EXPECT_EQ(accuracy[arMinion][0], 50.0 / 100);
    EXPECT_EQ(accuracy[arMinion][4], 70.0 / 100);
    EXPECT_EQ(accuracy[arAV][4], 95.0 / 100);
    EXPECT_EQ(accuracy[arPlayerToHit][4], 39.0 / 100);
    EXPECT_EQ(accuracy[arChillingEmbrace][0], -7.5 / 100);
    EXPECT_EQ(accuracy[arBoss][1], 0.0); // missing key

    const PowerRecord& rock = Power("Rock Armor (Tanker)");
    EXPECT_EQ(rock.Description, "Toggle: Self +Def(Smashing, Lethal)");
    EXPECT_EQ(rock.Accuracy, 0.75); // percent
    EXPECT_EQ(rock.Recharge, 4.0);  // seconds, as written
    EXPECT_EQ(rock.Activation, 0.73);
    EXPECT_EQ(rock.Defence[dtSmash], 11.6 / 100);
    EXPECT_EQ(rock.Defence[dtLethal], 11.6 / 100);
    EXPECT_EQ(rock.Defence[dtFire], 0.0);
    EXPECT_TRUE(rock.Accepts[ecDEFBUF]);
    EXPECT_TRUE(rock.Accepts[ecRECRED]);
    EXPECT_FALSE(rock.Accepts[ecACC]);
    EXPECT_FALSE(rock.AcceptsNothing);
    EXPECT_TRUE(rock.Apply); // template value kept

    const PowerRecord& fast = Power("Fast Healing (Scrapper)");
    EXPECT_EQ(fast.Regen, 0.5);
    EXPECT_EQ(fast.RegenEnhanceable, 0.5); // no "Regen Enhanceable" line
    EXPECT_EQ(fast.UnsuppressedMultiplier, 1.25);
    EXPECT_TRUE(fast.Accepts[ecHEAL]); // "+heal"

    // A power without a section keeps the template.
    EXPECT_EQ(Power("Granite Armor (Tanker)"), BlankPower);

    const EnhSetRecord& nucleolus = ws->HOSets[LoadBuffer][1];
    EXPECT_TRUE(nucleolus.Valid);
    EXPECT_EQ(nucleolus.Name, "Nucleolus Exposure");
    EXPECT_EQ(nucleolus.Class, ecACC);
    EXPECT_EQ(nucleolus.Family, 1);
    EXPECT_EQ(nucleolus.MinLevel, 50);
    EXPECT_EQ(nucleolus.MaxLevel, 53);
    EXPECT_TRUE(nucleolus.FirstOfClass);
    EXPECT_EQ(nucleolus.Options[1].Accuracy, 0.5);
    EXPECT_EQ(nucleolus.Options[1].Damage, 0.5);
    EXPECT_EQ(ws->HOSets[LoadBuffer][11], BlankSet); // no section

    const EnhSetRecord& generic = ws->IOSets[LoadBuffer][1];
    EXPECT_TRUE(generic.FirstOfClass); // families are counted apart
    EXPECT_EQ(generic.Increment, 5);
    EXPECT_EQ(generic.Family, 1);
    const EnhSetRecord& triage = ws->IOSets[LoadBuffer][11];
    EXPECT_TRUE(triage.Valid);
    EXPECT_TRUE(triage.IsSet);
    EXPECT_EQ(triage.Class, ecHEAL);
    EXPECT_EQ(triage.Family, 11);
    EXPECT_TRUE(triage.FirstOfClass);
    EXPECT_EQ(triage.MaxLevel, 40);
    EXPECT_EQ(triage.FirstOption, 1); // lowest used, not first written
    EXPECT_EQ(triage.Options[2].Option, "Heal/Recharge");
    EXPECT_EQ(triage.Options[2].Recharge, 0.5);
    EXPECT_FALSE(triage.Options[3].Used);
    EXPECT_EQ(triage.Bonuses[2].Bonus, "Regeneration +8%");
    EXPECT_EQ(triage.Bonuses[2].Regen, 0.08);
    EXPECT_EQ(triage.Bonuses[3].Resistance[dtToxic], 1.26 / 100);
    EXPECT_EQ(triage.Bonuses[3].Health, 1.5 / 100); // a percent in a bonus
}

TEST_F(PowerFileReaderTest, ShippedFilesHaveEverySectionAndNoIgnoredLine) {
    for (const char* name : {"I11.cohpwr", "I10.cohpwr"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(ReadFile(std::filesystem::path(VELTRANE_SOURCE_DIR) / "data" / name), lrLoaded) << error;
        EXPECT_TRUE(report.MissingPowers.empty());
        EXPECT_TRUE(report.Findings.empty()) << report.Findings.front().Line;
        int valid = 0;
        for (const auto& set : ws->IOSets[LoadBuffer]) valid += set.Valid;
        EXPECT_EQ(valid, 33);
    }
}

TEST_F(PowerFileReaderTest, NameAtSeveralIndicesIsReadOnceAndCopied) {
    ASSERT_EQ(ReadFile(PowerFileData("small.cohpwr")), lrLoaded) << error;
    const auto& powers = ws->Powers[LoadBuffer];
    int copies = 0;
    for (int i = 1; i <= PowerCount; ++i) {
        if (PowerNames()[i] != "Health") continue;
        EXPECT_EQ(powers[i], powers[PowerIndex("Health")]) << i;
        ++copies;
    }
    EXPECT_EQ(copies, MainArchetypeCount);
    const PowerRecord& health = Power("Health");
    EXPECT_EQ(health.Regen, 0.4);
    EXPECT_EQ(health.RegenEnhanceable, 0.0); // written 0: kept
    EXPECT_EQ(report.MissingPowers.size() + report.PowerSections, [] {
        std::set<std::string_view> distinct;
        for (int i = 1; i <= PowerCount; ++i)
            if (!PowerNames()[i].empty()) distinct.insert(PowerNames()[i]);
        return distinct.size();
    }());
    EXPECT_EQ(report.PowerSections, 4);
}

TEST_F(PowerFileReaderTest, CommitCopiesTheLoadBufferIntoOneSlotOnly) {
    const auto untouched = MakeWorkspace();
    ASSERT_EQ(ReadFile(PowerFileData("small.cohpwr")), lrLoaded) << error;
    // Reading alone changes nothing in use.
    EXPECT_EQ(ws->Powers[1], untouched->Powers[1]);
    EXPECT_EQ(ws->Comparisons[1], untouched->Comparisons[1]);

    CommitPowerFile(*ws, 2, "/data/small.cohpwr", header);
    const ComparisonRecord& c2 = ws->Comparisons[2];
    EXPECT_EQ(c2.PowerFile, "/data/small.cohpwr");
    EXPECT_EQ(c2.PowerFileTitle, "Issue 11 Test Data");
    EXPECT_TRUE(c2.ED);
    EXPECT_FALSE(c2.ToHitResist);
    EXPECT_TRUE(c2.ScaledDefence);
    EXPECT_EQ(c2.Title, untouched->Comparisons[2].Title); // the rest of the record stays
    EXPECT_EQ(ws->Powers[2], ws->Powers[LoadBuffer]);
    EXPECT_EQ(ws->HOSets[2], ws->HOSets[LoadBuffer]);
    EXPECT_EQ(ws->IOSets[2], ws->IOSets[LoadBuffer]);
    EXPECT_EQ(ws->HealthTable[2], ws->HealthTable[LoadBuffer]);
    EXPECT_EQ(ws->MaxHealthTable[2], ws->MaxHealthTable[LoadBuffer]);
    EXPECT_EQ(ws->AccuracyTable[2], ws->AccuracyTable[LoadBuffer]);
    EXPECT_EQ(ws->Powers[1], untouched->Powers[1]);
    EXPECT_EQ(ws->Comparisons[1], untouched->Comparisons[1]);

    CommitPowerFile(*ws, LoadBuffer, "x", header); // not a slot in use: ignored
    CommitPowerFile(*ws, 0, "x", header);
    EXPECT_EQ(ws->Comparisons[LoadBuffer], untouched->Comparisons[LoadBuffer]);
}

TEST_F(PowerFileReaderTest, ARereadStartsFromTheTemplates) {
    ASSERT_EQ(ReadFile(PowerFileData("small.cohpwr")), lrLoaded) << error;
    ASSERT_EQ(ReadTitled("[Accuracy]\nMinion +0=1\n"), lrLoaded) << error;
    EXPECT_EQ(Power("Rock Armor (Tanker)"), BlankPower);
    EXPECT_EQ(ws->IOSets[LoadBuffer][11], BlankSet);
    EXPECT_EQ(ws->HealthTable[LoadBuffer][1][50], 0.0);
    EXPECT_EQ(ws->AccuracyTable[LoadBuffer][arMinion][1], 0.0);
}

TEST_F(PowerFileReaderTest, SectionHeadersMatchWholeLinesIgnoringCase) {
    ASSERT_EQ(ReadText("[HEADER]\nName=T\n"
                       "[rock armor (tanker)]\nRecharge=1\n"
                       "[Stone Skin (Tanker)] \nRecharge=2\n" // trailing blank: no match
                       "[Earth's Embrace (Tanker)]\nRecharge=3\n"
                       "[not a section\nRecharge=4\n"             // ends the section above
                       "[Earth's Embrace (Tanker)]\nRecharge=5\n" // second header: ignored
                       "[Rooted (Tanker)]\r\nRecharge=6\r\n"),
              lrLoaded)
        << error;
    EXPECT_EQ(header.Title, "T");
    EXPECT_EQ(Power("Rock Armor (Tanker)").Recharge, 1.0);
    EXPECT_EQ(Power("Stone Skin (Tanker)").Recharge, 0.0);
    EXPECT_EQ(Power("Earth's Embrace (Tanker)").Recharge, 3.0);
    EXPECT_EQ(Power("Rooted (Tanker)").Recharge, 6.0);
}

TEST_F(PowerFileReaderTest, LinesEndAtLfCrOrCrLf) {
    ASSERT_EQ(ReadText("[Header]\rName=Mac\r[Rock Armor (Tanker)]\r\nRecharge=2\n\rHeal=5\r\rDuration=3"),
              lrLoaded)
        << error;
    EXPECT_EQ(header.Title, "Mac");
    EXPECT_EQ(Power("Rock Armor (Tanker)").Recharge, 2.0);
    EXPECT_EQ(Power("Rock Armor (Tanker)").Heal, 0.05);
    EXPECT_EQ(Power("Rock Armor (Tanker)").Duration, 3.0); // last line without a break
}

TEST_F(PowerFileReaderTest, KeysAreExactAndTheLaterLineWins) {
    ASSERT_EQ(ReadTitled("[Rock Armor (Tanker)]\n"
                         "Recharge =7\n" // blank before "=": not the key
                         "recharge=8\n"  // case counts
                         "Duration=1\nDuration=2\n"
                         "Heal=10\nHeal=abc\n" // bad value keeps the earlier one
                         "Cap=3\nCap=1.5\nCap=99999999999\n"
                         "Stack=1\nStack=yes\n"
                         "Apply=0\n"
                         "Activation=1e999\n"  // too large for a double
                         "Base Level=  12  \n" // values are trimmed
                         "no equals sign\n"
                         "+tohitdebuff=1\n+AcC=1\n+ACC=0\n+ACC =1\n"),
              lrLoaded)
        << error;
    const PowerRecord& p = Power("Rock Armor (Tanker)");
    EXPECT_EQ(p.Recharge, 0.0);
    EXPECT_EQ(p.Duration, 2.0);
    EXPECT_EQ(p.Heal, 0.1);
    EXPECT_EQ(p.Cap, 3);
    EXPECT_TRUE(p.Stack);
    EXPECT_FALSE(p.Apply);
    EXPECT_EQ(p.Activation, 0.0);
    EXPECT_EQ(p.BaseLevel, 12);
    EXPECT_TRUE(p.Accepts[ecTOHITDEBUFF]);
    EXPECT_FALSE(p.Accepts[ecACC]);
    EXPECT_FALSE(p.AcceptsNothing);
}

TEST_F(PowerFileReaderTest, PowerDefaultsFollowWhatTheSectionSays) {
    ASSERT_EQ(ReadTitled("[Rock Armor (Tanker)]\nRegen=2\n"
                         "[Stone Skin (Tanker)]\nRegen=2\nRegen Enhanceable=0\n+DAMRES=1\n"
                         "[Earth's Embrace (Tanker)]\n+ACC=1\n+ACC=0\n"
                         "[Rooted (Tanker)]\nRegen=2\nRegen Enhanceable=x\n"
                         "[Brimstone Armor (Tanker)]\nResistance Fire=20\nDPV Cold=3\nDefence AoE=5\n"
                         "Defence Ranged=4\nToHit Resist=0\nLevel Increase=10\n"),
              lrLoaded)
        << error;
    EXPECT_EQ(Power("Rock Armor (Tanker)").RegenEnhanceable, 0.02);
    EXPECT_TRUE(Power("Rock Armor (Tanker)").AcceptsNothing);
    EXPECT_EQ(Power("Stone Skin (Tanker)").RegenEnhanceable, 0.0);
    EXPECT_FALSE(Power("Stone Skin (Tanker)").AcceptsNothing);
    EXPECT_TRUE(Power("Earth's Embrace (Tanker)").AcceptsNothing);
    EXPECT_EQ(Power("Rooted (Tanker)").RegenEnhanceable, 0.02);
    // No section: nothing is derived.
    EXPECT_FALSE(Power("Mineral Armor (Tanker)").AcceptsNothing);
    EXPECT_EQ(Power("Mineral Armor (Tanker)").RegenEnhanceable, 0.0);
    const PowerRecord& b = Power("Brimstone Armor (Tanker)");
    EXPECT_EQ(b.Resistance[dtFire], 0.2);
    EXPECT_EQ(b.DPVDefence[dtCold], 0.03);
    EXPECT_EQ(b.PositionDefence[ptAoE], 0.05);
    EXPECT_EQ(b.PositionDefence[ptRanged], 0.04);
    EXPECT_FALSE(b.ToHitResist);
    EXPECT_EQ(b.LevelIncrease, 0.1);
}

TEST_F(PowerFileReaderTest, HeaderOptionsHealthAndAccuracyRules) {
    ASSERT_EQ(ReadText("[Header]\nName= Spaced Title \n"
                       "[Options]\nED=1\nED=yes\nToHit Resist= 1 \nScaled Defence=1\nScaled Defence=0\n"
                       "[Blaster Health]\n0=5\n51=5\n-1=5\n 7=5\n7 =5\nx=5\n8=abc\n9=1e3\n50=1\n50=2\n"
                       "[Accuracy]\nMinion +5=1\nBoss +2= 61 \nAV +3=-1\nAV +3=90\nAV +4=x\nAV +4=70\n"),
              lrLoaded)
        << error;
    EXPECT_EQ(header.Title, " Spaced Title "); // as written
    EXPECT_FALSE(header.ED);                   // anything but "1" is false here
    EXPECT_TRUE(header.ToHitResist);
    EXPECT_FALSE(header.ScaledDefence);
    const auto& blaster = ws->HealthTable[LoadBuffer][3];
    for (int level : {1, 7, 8}) EXPECT_EQ(blaster[level], 0.0) << level;
    EXPECT_EQ(blaster[9], 1000.0);
    EXPECT_EQ(blaster[50], 2.0);
    EXPECT_EQ(blaster[0], 0.0); // never written
    const auto& accuracy = ws->AccuracyTable[LoadBuffer];
    EXPECT_EQ(accuracy[arBoss][2], 0.61);
    EXPECT_EQ(accuracy[arAV][3], 0.9);
    EXPECT_EQ(accuracy[arAV][4], 0.7); // a later line wins over one that is no number
}

TEST_F(PowerFileReaderTest, TextsOfALatin1FileBecomeUtf8) {
    ASSERT_EQ(ReadText("[Header]\nName=Caf\xE9\n[Rock Armor (Tanker)]\nDescription=\xB1"
                       "5%\n"),
              lrLoaded);
    EXPECT_EQ(header.Title, "Caf\xC3\xA9");
    EXPECT_EQ(Power("Rock Armor (Tanker)").Description, "\xC2\xB1"
                                                        "5%");
    ASSERT_EQ(ReadText("[Header]\nName=Caf\xC3\xA9\n"), lrLoaded);
    EXPECT_EQ(header.Title, "Caf\xC3\xA9"); // already UTF-8: as is
}

} // namespace
} // namespace vt::test
