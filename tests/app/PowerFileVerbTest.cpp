#include "support/RunCli.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace vt::test {
namespace {

std::string Data(const std::string& name) {
    return std::string(VELTRANE_TEST_DATA) + "/powerfile/" + name;
}

TEST(PowerFileVerbTest, SummarisesTheFileAndListsIgnoredLines) {
    TempDir temp;
    const CliRun run = RunCli(temp, {"power-file", Data("lint.cohpwr")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const char* expected[] = {
        "Title: Lint Sample\n",
        "Options: ED 1, ToHit Resist 0, Scaled Defence 0\n",
        "Power sections: 1 of ",
        "  2 Stone Skin (Tanker)\n",
        "Valid IO sets (2):\n  11 Triage: HEAL, \"\"\n  28 Aegis: no class, \"\"\n",
        "Ignored lines (7):\n",
        "  line 6: key not recognised in [Rock Armor (Tanker)]: Defence Smash =5\n",
        "  line 7: value not used as written in [Rock Armor (Tanker)]: Recharge=soon\n",
        "  line 9: section header matches no section: [Rock Armour (Tanker)]\n",
        "  line 11: section already started at line 5; ignored: [rock armor (tanker)]\n",
        "  line 14: value not used as written in [IO SET: Triage]: (Option 7)\n",
        "  line 15: key not recognised in [IO SET: Triage]: Resistance Fire=1\n",
        "  line 17: value not used as written in [IO SET: Aegis]: Group=DAMRES?\n",
    };
    for (const char* text : expected)
        EXPECT_NE(run.out.find(text), std::string::npos) << text << "\n" << run.out;
    EXPECT_EQ(run.out.find("  1 Rock Armor (Tanker)\n"), std::string::npos); // it has a section
    EXPECT_TRUE(run.err.empty());
}

TEST(PowerFileVerbTest, JsonCarriesTheSameFindings) {
    TempDir temp;
    const CliRun run = RunCli(temp, {"power-file", "--json", Data("lint.cohpwr")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["title"], "Lint Sample");
    EXPECT_EQ(json["options"]["ED"], true);
    EXPECT_EQ(json["powerSections"], 1);
    ASSERT_EQ(json["ignoredLines"].size(), 7u);
    EXPECT_EQ(json["ignoredLines"][0]["line"], 6);
    EXPECT_EQ(json["ignoredLines"][0]["kind"], "unknown-key");
    EXPECT_EQ(json["ignoredLines"][3]["firstLine"], 5);
    EXPECT_EQ(json["ioSets"][1]["class"], "no class");
}

TEST(PowerFileVerbTest, FailedReadsExitTwoWithTheReason) {
    TempDir temp;
    std::ofstream(temp / "untitled.cohpwr") << "[Header]\nTitle=x\n";
    std::ofstream(temp / "accuracy.cohpwr") << "[Header]\nName=x\n[Accuracy]\nAV +0=\x1b[2J\n";
    const struct {
        std::string file;
        std::string reason;
    } cases[] = {
        {(temp / "missing.cohpwr").string(), "File does not exist: " + (temp / "missing.cohpwr").string()},
        {(temp / "untitled.cohpwr").string(), "The file has no \"Name\" in its \"Header\" section"},
        // The file's bytes come back escaped, never as terminal controls.
        {(temp / "accuracy.cohpwr").string(), "Accuracy value is not a number at line 4: AV +0=\\x1B[2J"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(temp, {"power-file", c.file});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "Error occurred while trying to load file\n" + c.reason + "\n");
        EXPECT_TRUE(run.out.empty());
    }
}

} // namespace
} // namespace vt::test
