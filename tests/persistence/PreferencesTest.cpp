#include "persistence/Preferences.h"

#include "TestFiles.h"
#include "model/Tables.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vt {
namespace {

using test::ReadText;
using test::WriteText;

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

Preferences Changed(const std::filesystem::path& programFolder) {
    Preferences p;
    p.ComparisonFiles[1] = (programFolder / "mine.cohset").string();
    p.ComparisonFiles[2] = "/elsewhere/theirs.cohset";
    p.SharedSupport = true;
    p.UpdateCheck = true;
    p.MainSelect = 12;
    p.SupportSelect = 2;
    p.ViewMain = false;
    p.Recent.Add("/a/one.cohset", "One");
    p.Recent.Add("/a/two.cohset", "Two");
    p.Ratios.MeleeRatio[dtFire] = 0.55;
    p.Ratios.RangedRatio[dtPsionic] = 1.0 / 3;
    p.Ratios.AoERatio[dtCold] = 0.125;
    p.Ratios.DamageSplit[dtToxic] = 0.3;
    p.Ratios.MeleeDistance = 0.6;
    p.Ratios.RangedDistance = 0.4;
    p.Ratios.LevelRatio[0] = 1.0;
    p.Ratios.LevelRatio[4] = 0.05;
    p.Ratios.FightRemaining = 0.25;
    p.Ratios.PowerRemaining = 0.75;
    p.Ratios.AlwaysUse = false;
    p.ResultSelection[3] = false;
    p.ChartSelection[26] = false;
    p.ExportSelection[1] = false;
    p.ChartDamageTypes[1] = false;
    p.ExportOptions[4] = false;
    p.ForumTarget = 1;
    p.ChartLists = {2, 3, 4, 5, 1, 2, 1};
    p.AdviceLists = {5, 3, 2};
    return p;
}

void ExpectSame(const Preferences& a, const Preferences& b) {
    EXPECT_EQ(a.ComparisonFiles, b.ComparisonFiles);
    EXPECT_EQ(a.SharedSupport, b.SharedSupport);
    EXPECT_EQ(a.UpdateCheck, b.UpdateCheck);
    EXPECT_EQ(a.MainSelect, b.MainSelect);
    EXPECT_EQ(a.SupportSelect, b.SupportSelect);
    EXPECT_EQ(a.ViewMain, b.ViewMain);
    ASSERT_EQ(a.Recent.Count(), b.Recent.Count());
    for (int n = 1; n <= a.Recent.Count(); ++n) EXPECT_EQ(a.Recent.Entry(n), b.Recent.Entry(n));
    EXPECT_EQ(a.Ratios, b.Ratios);
    EXPECT_EQ(a.ResultSelection, b.ResultSelection);
    EXPECT_EQ(a.ChartSelection, b.ChartSelection);
    EXPECT_EQ(a.ExportSelection, b.ExportSelection);
    EXPECT_EQ(a.ChartDamageTypes, b.ChartDamageTypes);
    EXPECT_EQ(a.ExportOptions, b.ExportOptions);
    EXPECT_EQ(a.ForumTarget, b.ForumTarget);
    EXPECT_EQ(a.ChartLists, b.ChartLists);
    EXPECT_EQ(a.AdviceLists, b.AdviceLists);
}

TEST(Preferences, MissingFileGivesTheBuiltInValues) {
    test::TempDir folder;
    Preferences p;
    EXPECT_TRUE(LoadPreferences(folder / "System.cohini", p));
    ExpectSame(p, Preferences{});
    EXPECT_EQ(p.ComparisonFiles[1], "I11 Default.cohset");
    EXPECT_EQ(p.ComparisonFiles[2], "I10 Default.cohset");
    EXPECT_EQ(p.Ratios, DamageRatioSettings{});
}

TEST(Preferences, WriteThenReadGivesTheSameValues) {
    test::TempDir folder;
    const Preferences written = Changed(folder.path());
    const auto file = folder / "System.cohini";
    ASSERT_TRUE(SavePreferences(file, written, folder.path()));

    const std::string text = ReadText(file);
    EXPECT_TRUE(Contains(text, "1=mine.cohset\r\n")); // relative to the program folder
    EXPECT_TRUE(Contains(text, "2=/elsewhere/theirs.cohset\r\n"));
    EXPECT_TRUE(Contains(text, "1=/a/two.cohset\tTwo\r\n2=/a/one.cohset\tOne\r\n3=\r\n4=\r\n5=\r\n"));
    EXPECT_TRUE(Contains(text, "Psionic=0.333333333333333\r\n"));
    EXPECT_TRUE(Contains(text, "Fire=0.55\r\n"));

    Preferences read;
    EXPECT_TRUE(LoadPreferences(file, read));
    Preferences expected = written;
    expected.ComparisonFiles[1] = "mine.cohset";
    expected.Ratios.RangedRatio[dtPsionic] = 0.333333333333333; // 15 significant digits are kept
    ExpectSame(read, expected);

    // Writing the same values over the file changes nothing.
    ASSERT_TRUE(SavePreferences(file, written, folder.path()));
    EXPECT_EQ(ReadText(file), text);
}

TEST(Preferences, SectionsAndKeysInWritingOrder) {
    IniFile ini;
    WritePreferences(ini, Preferences{}, "/opt/veltrane");
    const std::vector<std::string> sections{
        "Header",          "Comparison",       "Previous",         "Ratio Melee", "Ratio Ranged",
        "Ratio AoE",       "Ratio Damage",     "Ratio Distance",   "Ratio Level", "Power Activate",
        "Chart Selection", "Result Selection", "Export Selection", "What Next"};
    EXPECT_EQ(ini.Sections(), sections);
    EXPECT_EQ(ini.Keys("Comparison"),
              (std::vector<std::string>{"1", "2", "Shared Support", "Update Check", "Main Select",
                                        "Support Select", "View Main"}));
    EXPECT_EQ(ini.Keys("Ratio Melee"),
              (std::vector<std::string>{"Smash", "Lethal", "Energy", "NEnergy", "Fire", "Cold", "Toxic"}));
    EXPECT_EQ(ini.Keys("Ratio Level"), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(ini.Keys("Power Activate"),
              (std::vector<std::string>{"Fight Remaining", "Power Usable", "Use In Last Fight"}));
    EXPECT_EQ(ini.ReadString("Ratio Damage", "Energy", ""), "0.13");

    const auto chart = ini.Keys("Chart Selection");
    ASSERT_EQ(chart.size(), 9u + 26u + 7u);
    EXPECT_EQ(chart[0], "Average");
    EXPECT_EQ(chart[4], "Negative Energy");
    EXPECT_EQ(chart[9], "Blaster");
    EXPECT_EQ(chart[12], "Fiery Aura Tanker");
    EXPECT_EQ(chart[34], "Willpower Stalker");
    EXPECT_EQ(chart[35], "View Type 1");
    const auto exported = ini.Keys("Export Selection");
    ASSERT_EQ(exported.size(), 26u + 5u);
    EXPECT_EQ(exported[26], "Selection 1");
    EXPECT_EQ(exported[30], "Forum Target");
    EXPECT_EQ(ini.ReadInteger("Export Selection", "Forum Target", 0), 3);
    EXPECT_EQ(ini.Keys("What Next"), (std::vector<std::string>{"Damage Type", "Enemy Type", "Enemy Level"}));
}

TEST(Preferences, AStoredRatioThatIsNotANumberEndsTheReading) {
    for (const char* bad : {"abc", "", "1,5", "nan"}) {
        IniFile ini("[Comparison]\nMain Select=4\n[Ratio Ranged]\nSmash=0.5\n[Ratio AoE]\nSmash=0.3\nFire=" +
                    std::string(bad) +
                    "\nCold=0.9\n[Power Activate]\nUse In Last Fight=0\n[Result Selection]\nBlaster=0\n");
        Preferences p;
        EXPECT_FALSE(ReadPreferences(ini, p)) << bad;
        EXPECT_EQ(p.MainSelect, 4);
        EXPECT_DOUBLE_EQ(p.Ratios.RangedRatio[dtSmash], 0.5);
        EXPECT_DOUBLE_EQ(p.Ratios.AoERatio[dtSmash], 0.3);
        EXPECT_DOUBLE_EQ(p.Ratios.AoERatio[dtFire], 0.1);
        EXPECT_DOUBLE_EQ(p.Ratios.AoERatio[dtCold], 0.1);
        EXPECT_TRUE(p.Ratios.AlwaysUse);
        EXPECT_TRUE(p.ResultSelection[1]);
    }
}

TEST(Preferences, FilesWithoutTheShareAtPlusZeroKeepItsBuiltInValue) {
    Preferences p;
    ASSERT_TRUE(ReadPreferences(IniFile("[Ratio Level]\n1=0.5\n2=0\n3=0\n4=0\n"), p));
    EXPECT_DOUBLE_EQ(p.Ratios.LevelRatio[0], DamageRatioSettings{}.LevelRatio[0]);
    EXPECT_DOUBLE_EQ(p.Ratios.LevelRatio[1], 0.5);
}

TEST(Preferences, MainSelectOfFilesBeforeTheInsertedEntry) {
    struct Case {
        const char* version; // nullptr: no Version key
        int stored;
        int selected;
    };
    for (const Case c :
         {Case{"3.1.9", 16, 17}, Case{"3.1.9", 15, 15}, Case{"2.0", 25, 26}, Case{"4.3.0", 16, 16},
          Case{"3.2.0", 16, 16}, Case{nullptr, 16, 16}, Case{"10.0.0", 16, 17}}) {
        std::string text = "[Comparison]\nMain Select=" + std::to_string(c.stored) + "\n";
        if (c.version) text += "[Header]\nVersion=" + std::string(c.version) + "\n";
        Preferences p;
        ReadPreferences(IniFile(text), p);
        EXPECT_EQ(p.MainSelect, c.selected) << (c.version ? c.version : "none") << " " << c.stored;
    }
}

TEST(Preferences, StartupFilesAndRecentEntriesAsStored) {
    IniFile ini("[comparison]\n1=\n[PREVIOUS]\n1=/x/a.cohset\tA\n2=\n3=/x/c.cohset\tC\n");
    Preferences p;
    ReadPreferences(ini, p);
    EXPECT_EQ(p.ComparisonFiles[1], "");                   // empty: nothing opens
    EXPECT_EQ(p.ComparisonFiles[2], "I10 Default.cohset"); // missing: the default
    ASSERT_EQ(p.Recent.Count(), 2);
    EXPECT_EQ(p.Recent.Title(2), "C");
}

TEST(Preferences, HandEditedFileKeepsItsOtherLines) {
    test::TempDir folder;
    const auto file = folder / "System.cohini";
    WriteText(file,
              "; mine\n[Update]\nurl=https://mirror.example.net/\n[Comparison]\nmain select=3\nNote=x\n");
    Preferences p;
    ASSERT_TRUE(LoadPreferences(file, p));
    ASSERT_TRUE(SavePreferences(file, p, folder.path()));
    const std::string text = ReadText(file);
    for (const char* kept : {"; mine", "url=https://mirror.example.net/", "main select=3", "Note=x"})
        EXPECT_TRUE(Contains(text, kept)) << kept;
    EXPECT_FALSE(Contains(text, "Public Key"));
}

TEST(Preferences, LiveInTheProgramFolderOnlyWhenItIsWritable) {
    test::TempDir folder;
    const auto program = folder / "program";
    const auto config = folder / "config" / "veltrane";
    std::filesystem::create_directory(program);
    EXPECT_EQ(PreferencesPath(program, config), program / "System.cohini");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(program), {}), 0); // the probe is gone

    // As root a read-only folder still takes files; a folder that cannot exist
    // stands in for it.
    WriteText(folder / "file", "");
    const auto path = PreferencesPath(folder / "file" / "program", config);
    EXPECT_EQ(path, config / "System.cohini");
    EXPECT_TRUE(SavePreferences(path, Preferences{}, folder / "file" / "program"));
    EXPECT_TRUE(std::filesystem::exists(config / "System.cohini"));
}

TEST(Preferences, UnwritableFileReportsFailure) {
    test::TempDir folder;
    WriteText(folder / "file", "");
    std::string error;
    EXPECT_FALSE(SavePreferences(folder / "file" / "System.cohini", Preferences{}, folder.path(), &error));
    EXPECT_FALSE(error.empty());

    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    const auto readOnly = folder / "System.cohini";
    WriteText(readOnly, "[Header]\nVersion=4.3.0\n");
    ::chmod(readOnly.c_str(), 0444);
    EXPECT_FALSE(SavePreferences(readOnly, Preferences{}, folder.path()));
    EXPECT_EQ(ReadText(readOnly), "[Header]\nVersion=4.3.0\n");
}

} // namespace
} // namespace vt
