#include "model/Tables.h"

#include <gtest/gtest.h>

#include <set>

namespace vt {
namespace {

struct ArchetypeCase {
    int entry;
    std::string_view text, name, longName, resultName;
    int archetypeClass, mainColumn;
};

TEST(TablesTest, ArchetypeEntriesInEverySpelling) {
    const ArchetypeCase cases[] = {
        {1, "Blaster", "Blaster", "Blaster", "Blaster", 3, 2},
        {2, "Tanker - Stone Armor", "Stone Armor", "Stone Armor Tanker", "Tanker Stone Armor", 1, 1},
        {4, "Tanker - Fiery Aura", "Firey Aura", "Fiery Aura Tanker", "Tanker Firey Aura", 1, 1},
        {5, "Tanker - Invulnerability", "Invulnerability Tanker", "Invulnerability Tanker", "Tanker Invuln",
         1, 1},
        {9, "Scrapper - Super Reflexes", "Super Reflexes", "Super Reflexes Scrapper", "Scrapper Super Reflex",
         2, 2},
        {13, "Warshade", "Warshade", "Warshade", "Warshade", 4, 2},
        {15, "Brute - Fiery Aura", "Fire Brute", "Fiery Aura Brute", "Brute Fiery Aura", 5, 2},
        {23, "Stalker - Energy Aura", "Energy Stalker", "Energy Aura Stalker", "Stalker Energy Aura", 6, 2},
        {26, "Stalker - Willpower", "Willpower Stalker", "Willpower Stalker", "Stalker Willpower", 6, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(ArchetypeText[c.entry], c.text);
        EXPECT_EQ(ArchetypeNames[c.entry], c.name);
        EXPECT_EQ(ArchetypeLongNames[c.entry], c.longName);
        EXPECT_EQ(ArchetypeResultNames[c.entry], c.resultName);
        EXPECT_EQ(ArchetypeClass[c.entry], c.archetypeClass);
        EXPECT_EQ(MainColumn[c.entry], c.mainColumn);
    }
    const std::pair<int, std::string_view> support[] = {
        {27, "Defender"}, {28, "Controller"}, {29, "Corruptor"}};
    for (const auto& [entry, word] : support) {
        EXPECT_EQ(ArchetypeText[entry], word);
        EXPECT_EQ(ArchetypeNames[entry], word);
        EXPECT_EQ(ArchetypeLongNames[entry], word);
        EXPECT_EQ(ClassNames[ArchetypeClass[entry]], word);
        EXPECT_EQ(MainColumn[entry], 1);
    }
}

// Comparison-file sections are found by these names, so two entries sharing
// one would overwrite each other.
TEST(TablesTest, ArchetypeNamesAreDistinctAndComplete) {
    std::set<std::string_view> texts, names, longNames, resultNames;
    for (int a = 1; a <= ArchetypeCount; ++a) {
        texts.insert(ArchetypeText[a]);
        names.insert(ArchetypeNames[a]);
        longNames.insert(ArchetypeLongNames[a]);
        EXPECT_GE(ArchetypeClass[a], 1);
        EXPECT_LE(ArchetypeClass[a], ClassCount);
    }
    for (int a = 1; a <= MainArchetypeCount; ++a) resultNames.insert(ArchetypeResultNames[a]);
    EXPECT_EQ(texts.size(), 29u);
    EXPECT_EQ(names.size(), 29u);
    EXPECT_EQ(longNames.size(), 29u);
    EXPECT_EQ(resultNames.size(), 26u);
    EXPECT_FALSE(texts.contains(""));
    EXPECT_FALSE(resultNames.contains(""));
}

TEST(TablesTest, SmallNameTables) {
    EXPECT_EQ(ClassNames[1], "Tanker");
    EXPECT_EQ(ClassNames[4], "Kheldian");
    EXPECT_EQ(ClassNames[9], "Corruptor");
    EXPECT_EQ(RankNames[rkAV], "AV / Hero");
    EXPECT_EQ(DamageTypeNames[0], "Average");
    EXPECT_EQ(DamageTypeNames[1 + dtNEnergy], "Negative Energy");
    EXPECT_EQ(DamageTypeNames[1 + dtPsionic], "Psionic");
    EXPECT_EQ(EnhClassNames[ecTOHITDEBUFF], "ToHit Debuff");
    EXPECT_EQ(EnhClassShortNames[ecTOHITDEBUFF], "THDebuff");
    EXPECT_EQ(EnhClassShortNames[ecRECRED], "RecRed");
    EXPECT_EQ(EnhClassCodes[ecACC], "ACC");
    EXPECT_EQ(EnhClassCodes[ecTOHITDEBUFF], "TOHITDEBUFF");
    EXPECT_EQ(GradeNames[egHO], "Hamidon/Titan/Sewer Origin");
    EXPECT_EQ(GradeNames[egIO], "Invention Origin");
    EXPECT_EQ(OriginNames[1], "Science");
    EXPECT_EQ(OriginNames[5], "Technology");
    EXPECT_EQ(ColumnNames[3], "Pool");
}

TEST(TablesTest, PowerNameSamples) {
    const std::pair<int, std::string_view> cases[] = {
        {1, "Rock Armor (Tanker)"},
        {3, "Earth's Embrace (Tanker)"},
        {17, "Energy Absorption"},
        {53, "Dull Pain (Regeneration)"},
        {70, "Combat Flight"},
        {90, "Cosmic Balance"},
        {93, "Fast Healing (Willpower Scrapper)"},
        {101, "Incandesence"},
        {119, "Eclipse"},
        {191, "Hide (Regeneration)"},
        {244, "Fast Healing (Willpower Stalker)"},
        {269, "Sonic Dispersion (Defender)"},
        {271, "Healing Aura (Controller)"},
        {279, "Sonic Dispersion (Controller)"},
        {283, "Sonic Dispersion (Corruptor)"},
        {299, "Artic Fog"},
        {306, "Aid Other (Corruptor)"},
        {316, "Divine Avalanche"},
        {327, "Siphon Life"},
        {331, "Parry"},
        {344, "Divine Avalanche"},
        {345, "Siphon Life"},
        {355, "Frozen Armor (Blaster)"},
        {360, "Charged Armor"},
        {361, "Hover (Blaster)"},
        {364, "Combat Jumping (Blaster)"},
        {366, "Health"},
        {369, "Aid Self"},
        {370, "Rest"},
        {371, "Hover (Tanker)"},
        {472, "Stealth (Kheldian)"},
        {487, "Tough (Kheldian)"},
        {491, "Hover (Brute)"},
        {611, "Hover (Stalker)"},
        {618, "Weave (Stalker)"},
        {620, "Rest"},
    };
    for (const auto& [index, name] : cases) EXPECT_EQ(PowerNames()[index], name) << index;
}

TEST(TablesTest, UnlistedPowerIndicesAreEmpty) {
    const int empty[] = {0,   9,   10,  18,  19,  20,  25,  30,  40,  69,  79,  98,  100, 120, 249,
                         260, 270, 284, 290, 300, 307, 310, 317, 320, 328, 330, 346, 354, 471, 481};
    for (int index : empty) EXPECT_EQ(PowerNames()[index], "") << index;

    int named = 0;
    for (const auto& name : PowerNames()) named += name.empty() ? 0 : 1;
    EXPECT_EQ(named, 510);
}

TEST(TablesTest, PowerKeysAndTheirLevels) {
    const std::tuple<int, std::string_view, int> cases[] = {
        {1, "RockArmor", 1},
        {10, "Rest", 2},
        {53, "DullPain", 10},
        {101, "Incandesence", 1},
        {107, "WhiteDwarfSublimation", 20},
        {260, "Hover", 6},
        {265, "Health", 14},
        {270, "DivineAvalanche", 18},
        {278, "ForceOfNature", 47},
        {290, "SiphonLife", 8},
        {305, "InsulationField", 10},
        {329, "ArticFog", 20},
        {334, "AidOther", 6},
    };
    for (const auto& [key, name, level] : cases) {
        EXPECT_EQ(PowerKeyNames[key], name) << key;
        EXPECT_EQ(AvailableLevel[key], level) << key;
    }
    for (int key : {0, 9, 18, 249, 259, 269, 274, 300, 310, 314, 330, 335, 340}) {
        EXPECT_EQ(PowerKeyNames[key], "") << key;
        EXPECT_EQ(AvailableLevel[key], 0) << key;
    }
    int withLevel = 0;
    for (int key = 1; key <= PowerKeyCount; ++key) {
        EXPECT_EQ(PowerKeyNames[key].empty(), AvailableLevel[key] == 0) << key;
        withLevel += AvailableLevel[key] > 0 ? 1 : 0;
    }
    EXPECT_EQ(withLevel, 246);
}

TEST(TablesTest, EnhancementSetNames) {
    EXPECT_EQ(HOSetNames[1], "Hamidon (Acc)");
    EXPECT_EQ(HOSetNames[17], "Eden (ToHitDebuff)");
    EXPECT_EQ(HOSetNames[23], "Sewer (RecRed)");
    for (int s = 1; s <= HOSetCount; ++s) {
        const int family = s % 10 >= 1 && s % 10 <= 7 ? s / 10 + 1 : 0;
        EXPECT_EQ(HOFamily[s], family) << s;
        EXPECT_EQ(HOSetNames[s].empty(), family == 0) << s;
    }
    EXPECT_EQ(IOSetNames[1], "Acc");
    EXPECT_EQ(IOSetNames[7], "ToHitDebuff");
    EXPECT_EQ(IOSetNames[11], "Triage");
    EXPECT_EQ(IOSetNames[27], "Titanium Coat");
    EXPECT_EQ(IOSetNames[36], "Watchers Despair");
    int named = 0;
    for (int s = 1; s <= IOSetCount; ++s) named += IOSetNames[s].empty() ? 0 : 1;
    EXPECT_EQ(named, 33);
    for (int s : {8, 9, 10, 37, 40}) EXPECT_EQ(IOSetNames[s], "") << s;
}

class DefaultLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        build = std::make_unique<BuildTable>();
        // Leftovers must be wiped, not kept.
        (*build)[1][1][9].Active = true;
        (*build)[1][1][9].PowerIndex = 77;
        ApplyDefaultLayout(*build);
    }
    const BuildSlotRecord& At(int a, int column, int position) const { return (*build)[a][column][position]; }
    std::unique_ptr<BuildTable> build;
};

TEST_F(DefaultLayoutTest, PositionsPerEntry) {
    const int expected[ArchetypeCount + 1] = {0,  16, 18, 17, 14, 19, 17, 20, 19, 21, 22, 20, 20, 20, 19,
                                              15, 17, 20, 17, 17, 18, 19, 19, 16, 17, 18, 19, 11, 11, 14};
    int total = 0;
    for (int a = 1; a <= ArchetypeCount; ++a) {
        int filled = 0;
        for (int column = 1; column <= ColumnCount; ++column)
            for (int p = 1; p <= PositionCount; ++p) {
                const auto& slot = At(a, column, p);
                EXPECT_EQ(slot.PowerKey == 0, slot.PowerIndex == 0) << a << "/" << column << "/" << p;
                filled += slot.PowerIndex != 0 ? 1 : 0;
            }
        EXPECT_EQ(filled, expected[a]) << a;
        total += filled;
    }
    EXPECT_EQ(total, 510);
}

// Each key needs a name (comparison-file keys) and each power a section name.
TEST_F(DefaultLayoutTest, EveryPositionNamesAKeyAndAPower) {
    std::set<int> rests;
    for (int a = 1; a <= ArchetypeCount; ++a)
        for (int column = 1; column <= ColumnCount; ++column)
            for (int p = 1; p <= PositionCount; ++p) {
                const auto& slot = At(a, column, p);
                if (slot.PowerIndex == 0) continue;
                EXPECT_NE(PowerKeyNames[slot.PowerKey], "") << a << "/" << column << "/" << p;
                EXPECT_NE(PowerNames()[slot.PowerIndex], "") << a << "/" << column << "/" << p;
                EXPECT_FALSE(slot.Active || slot.HasSetBonus || slot.IOSetInclude);
                for (int s = 1; s <= EnhSlotCount; ++s) EXPECT_EQ(slot.Slots[s], EnhSlotRecord{});
                if (slot.PowerKey == 10) {
                    EXPECT_EQ(PowerNames()[slot.PowerIndex], "Rest");
                    rests.insert(a);
                }
                // The pool column points into the entry's own block of ten.
                if (column == 3 && a <= MainArchetypeCount) {
                    EXPECT_EQ(slot.PowerIndex, 351 + 10 * a + (p - 1)) << a << "/" << p;
                    EXPECT_EQ(slot.PowerKey, 259 + p);
                }
            }
    EXPECT_EQ(rests.size(), 26u);
    EXPECT_FALSE(rests.contains(27));
}

TEST_F(DefaultLayoutTest, SampledPositions) {
    const std::tuple<int, int, int, int, int> cases[] = {
        // entry, column, position, key, power
        {1, 1, 1, 10, 370},   {1, 2, 6, 280, 360},  {2, 1, 8, 8, 8},      {7, 1, 3, 273, 333},
        {7, 1, 5, 10, 430},   {11, 1, 1, 271, 343}, {12, 1, 2, 90, 90},   {12, 1, 3, 70, 70},
        {13, 1, 4, 80, 80},   {13, 2, 9, 119, 119}, {14, 1, 1, 273, 321}, {21, 1, 1, 270, 311},
        {26, 2, 8, 248, 248}, {27, 1, 9, 299, 269}, {28, 1, 5, 305, 275}, {28, 3, 2, 332, 304},
        {29, 2, 3, 313, 283}, {29, 3, 1, 331, 305},
    };
    for (const auto& [a, column, p, key, power] : cases) {
        EXPECT_EQ(At(a, column, p).PowerKey, key) << a << "/" << column << "/" << p;
        EXPECT_EQ(At(a, column, p).PowerIndex, power) << a << "/" << column << "/" << p;
    }
    EXPECT_EQ(At(1, 1, 9), BuildSlotRecord{});
    EXPECT_EQ(At(13, 1, 3), BuildSlotRecord{});
    EXPECT_EQ(At(27, 2, 1), BuildSlotRecord{});
}

TEST_F(DefaultLayoutTest, KheldiansHaveNoFirstPoolPosition) {
    for (int a : {12, 13}) {
        EXPECT_EQ(At(a, 3, 1), BuildSlotRecord{}) << a;
        EXPECT_EQ(At(a, 3, 2).PowerKey, 261) << a;
        EXPECT_EQ(PowerNames()[At(a, 3, 2).PowerIndex], "Stealth (Kheldian)") << a;
    }
    EXPECT_EQ(At(11, 3, 1).PowerIndex, 461);
}

} // namespace
} // namespace vt
