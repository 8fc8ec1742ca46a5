// advise on the shipped Issue 11 defaults: what a script reads of a change,
// its side effects and the average beside a goal of one type, and the
// questions it refuses.
#include "support/RunCli.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace vt::test {
namespace {

const std::string Defaults = std::string(VELTRANE_BIN_DIR) + "/I11 Default.cohset";

class AdviseVerbTest : public ::testing::Test {
  protected:
    CliRun Advise(std::vector<std::string> args) {
        args.insert(args.begin(), "advise");
        args.push_back(Defaults);
        return RunCli(folder, args);
    }
    TempDir folder;
};

// The shipped Blaster wears Temporary Invulnerability; Fire Shield takes its place.
TEST_F(AdviseVerbTest, AChangeCarriesItsSideEffectsAndTheAverage) {
    const CliRun json = Advise({"--entry", "1", "--type", "Fire", "--top", "0", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json out = nlohmann::json::parse(json.out);
    EXPECT_EQ(out["goal"], "Fire");
    const nlohmann::json* shield = nullptr;
    for (const nlohmann::json& change : out["changes"]) {
        EXPECT_GT(change["score"].get<double>(), 0);
        EXPECT_EQ(change["average_before"], out["average_before"]);
        if (change["column"] == 2 && change["position"] == 2) shield = &change;
    }
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ((*shield)["kind"], "Switch on");
    const nlohmann::json& effects = (*shield)["side_effects"];
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]["power"], "Temporary Invulnerability (Blaster)");
    EXPECT_EQ(effects[0]["column"], 2);
    EXPECT_EQ(effects[0]["position"], 3);
    EXPECT_EQ(effects[0]["switched"], "off");
    EXPECT_TRUE(effects[0]["power_index"].is_number_integer());
    EXPECT_TRUE((*shield)["average_after"].is_number());

    const CliRun text = Advise({"--entry", "1", "--type", "Fire", "--top", "0"});
    EXPECT_NE(text.out.find("Switch on Fire Shield \u2014 switches off Temporary Invulnerability"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("), average "), std::string::npos) << "the average beside a goal of one type";
}

TEST_F(AdviseVerbTest, RefusesQuestionsWithoutAnAnswer) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--rank", "Boss"}, "--rank needs --level"},
        {{"--type", "Cheese"}, "Unknown damage type: Cheese"},
        {{"--entry", "30"}, "No archetype entry 30 (1..29)"},
    };
    for (const auto& c : cases) {
        const CliRun run = Advise(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.error;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace vt::test
