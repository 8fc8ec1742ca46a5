#include "../persistence/TestFiles.h"
#include "support/RunCli.h"

#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

using test::CliRun;

class ComparisonVerb : public ::testing::Test {
  protected:
    test::TempDir folder;

    // The folder is the program folder; file names are relative to it.
    CliRun Cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"comparison", "--program-folder", "."});
        return test::RunCli(folder, args);
    }
};

TEST_F(ComparisonVerb, PrintsTheComparisonAndResavesIt) {
    test::CopyFixture(folder, "powers.cohpwr");
    test::CopyFixture(folder, "handwritten.cohset");
    const CliRun run = Cli({"handwritten.cohset", "--resave", "again.cohset"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* line :
         {"Title: \"Hand Written\"\n", "(title \"Fixture Powers\", ED 1,", "AT: 2\n", "  PlayerLevel=41\n",
          "  KheldianBuff=2\n",
          "Blaster:\n  Hover=DEF(H(2.1)0),,,,, (IO set include)\nStone Armor:\n"
          "  RockArmor=DEF(S0),DEF(S1),RECRED(I(12.3)-3),,,\n  StoneSkin=,,,,,\nIce Armor:\n",
          "Corruptor:\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;

    // The resaved file holds the same values; its own keys are in the usual
    // spelling and the power file is named relative to the program folder.
    const IniFile resaved(test::ReadText(folder / "again.cohset"));
    EXPECT_EQ(resaved.ReadString("Header", "Title", ""), "Hand Written");
    EXPECT_EQ(resaved.ReadInteger("Header", "AT", 0), 2);
    EXPECT_EQ(resaved.ReadString("Settings", "PowerFileName", ""), "powers.cohpwr");
    EXPECT_EQ(resaved.ReadInteger("Settings", "MinimumHealth", 0), 45);
    EXPECT_EQ(resaved.ReadString("Stone Armor", "RockArmor Slots", ""),
              "DEF(S0),DEF(S1),RECRED(I(12.3)-3),,,");
    EXPECT_EQ(Cli({"again.cohset"}).out, run.out);
}

TEST_F(ComparisonVerb, FailsWithTheLoadMessageAndTheReason) {
    test::WriteText(folder / "bad.cohset", "[Header]\nTitle=T\n[Settings]\nPowerFileName=absent.cohpwr\n");
    for (const char* file : {"bad.cohset", "missing.cohset"}) {
        const CliRun run = Cli({file, "--resave", "out.cohset"});
        EXPECT_EQ(run.exitCode, 2) << file;
        EXPECT_EQ(run.err.rfind("Error occurred while trying to load file\n\"File does not exist: ", 0), 0u)
            << run.err;
        EXPECT_TRUE(run.out.empty());
        EXPECT_FALSE(std::filesystem::exists(folder / "out.cohset"));
    }

    test::CopyFixture(folder, "powers.cohpwr");
    test::CopyFixture(folder, "handwritten.cohset");
    test::WriteText(folder / "plain", "");
    const CliRun save = Cli({"handwritten.cohset", "--resave", "plain/out.cohset"});
    EXPECT_EQ(save.exitCode, 2);
    EXPECT_EQ(save.err.rfind("Error occurred while trying to save file\n", 0), 0u) << save.err;
}

} // namespace
} // namespace vt
