#include "common/IniFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

namespace vt {
namespace {

TEST(IniFile, MatchesNamesWithoutCaseAndTrimsValues) {
    const IniFile ini("[Main]\r\n  Title =  Issue 11  \r\nLevel=42\r\n;Level=1\r\n[other]\nFlag=0\n");
    EXPECT_EQ(ini.ReadString("MAIN", "title", "?"), "Issue 11");
    EXPECT_EQ(ini.ReadInteger("main", "LEVEL", 0), 42);
    EXPECT_FALSE(ini.ReadBool("Other", "flag", true));
    EXPECT_TRUE(ini.SectionExists("OTHER"));
    EXPECT_FALSE(ini.ValueExists("Main", "Missing"));
    EXPECT_EQ(ini.ReadString("Nowhere", "Title", "default"), "default");
    EXPECT_EQ(ini.Keys("main"), (std::vector<std::string>{"Title", "Level"}));
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Main", "other"}));
}

TEST(IniFile, NumbersFallBackToTheDefault) {
    const IniFile ini("[S]\nInt=-17\nHex=0x10\nText=abc\nBool=2\nFloat=0.125\nComma=0,5\nEmpty=\nBig="
                      "99999999999999999999\n");
    EXPECT_EQ(ini.ReadInteger("S", "Int", 0), -17);
    EXPECT_EQ(ini.ReadInteger("S", "Hex", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "Text", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "Empty", 5), 5);
    EXPECT_EQ(ini.ReadInteger("S", "Big", 5), 5);
    EXPECT_TRUE(ini.ReadBool("S", "Bool", false));
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Float", 0), 0.125);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "Comma", 7), 7);
}

TEST(IniFile, FloatsIgnoreTheUserLocale) {
    // A locale with a decimal comma must change neither reading nor writing.
    const char* previous = std::setlocale(LC_ALL, "de_DE.UTF-8");
    IniFile ini;
    ini.WriteFloat("Ratio", "Melee", 0.35);
    EXPECT_EQ(ini.ReadString("Ratio", "Melee", ""), "0.35");
    EXPECT_DOUBLE_EQ(ini.ReadFloat("Ratio", "Melee", 0), 0.35);
    if (previous) std::setlocale(LC_ALL, "C");
}

TEST(IniFile, WritesUpdateInPlaceAndKeepOtherLines) {
    IniFile ini("; made by hand\n[Main]\nTitle=Old\nExtra=kept\n\n[Other]\nA=1\n");
    ini.WriteString("main", "TITLE", "New");
    ini.WriteInteger("Main", "Level", 50);
    ini.WriteBool("Other", "B", true);
    ini.WriteFloat("Fresh", "F", 1.5);
    EXPECT_EQ(ini.Text(), "; made by hand\r\n[Main]\r\nTitle=New\r\nExtra=kept\r\nLevel=50\r\n\r\n"
                          "[Other]\r\nA=1\r\nB=1\r\n[Fresh]\r\nF=1.5\r\n");
    ini.DeleteKey("main", "extra");
    ini.EraseSection("OTHER");
    EXPECT_EQ(ini.Text(), "; made by hand\r\n[Main]\r\nTitle=New\r\nLevel=50\r\n\r\n[Fresh]\r\nF=1.5\r\n");
}

TEST(IniFile, FirstOfDuplicateKeysWins) {
    IniFile ini("[S]\nK=first\nK=second\n");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "first");
    ini.WriteString("S", "K", "new");
    EXPECT_EQ(ini.Text(), "[S]\r\nK=new\r\nK=second\r\n");
}

TEST(IniFile, LineBreaksInWrittenTextCannotForgeLines) {
    IniFile ini;
    ini.WriteString("Header", "Title", "Mine\r\n[Settings]\nPlayerLevel=1");
    EXPECT_FALSE(ini.SectionExists("Settings"));
    EXPECT_EQ(ini.ReadString("Header", "Title", ""), "Mine  [Settings] PlayerLevel=1");
    EXPECT_EQ(IniFile(ini.Text()).Sections(), (std::vector<std::string>{"Header"}));
}

TEST(IniFile, RepeatedSectionsAnswerFromTheFirst) {
    IniFile ini("[S]\nA=1\nB=2\n[T]\nX=0\n[s]\nA=9\nC=3\n");
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 1);
    EXPECT_FALSE(ini.ValueExists("S", "C"));
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"S", "T"}));
    ini.DeleteKey("S", "A");
    EXPECT_EQ(ini.ReadInteger("S", "B", 0), 2); // the key index follows the removal
    ini.WriteString("S", "A", "5");
    EXPECT_EQ(ini.ReadInteger("S", "A", 0), 5);
    ini.EraseSection("S");
    EXPECT_FALSE(ini.SectionExists("s"));
    EXPECT_EQ(ini.Text(), "[T]\r\nX=0\r\n");
}

TEST(IniFile, SavesAtomicallyAndReportsFailure) {
    const test::TempDir temp;
    const auto& dir = temp.path();
    const auto path = dir / "a.cohini";
    IniFile ini;
    ini.WriteString("S", "K", "v");
    std::string error;
    ASSERT_TRUE(ini.Save(path, &error)) << error;
    IniFile back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.ReadString("s", "k", ""), "v");

    // A folder that is a regular file cannot hold the save; the error says so.
    EXPECT_FALSE(ini.Save(path / "inside.cohini", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(back.Load(dir / "missing.cohini", &error));
    EXPECT_EQ(error, "File does not exist: " + (dir / "missing.cohini").string());
}

} // namespace
} // namespace vt
