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

// The window ranks and plans with the user's damage ratios and shared support;
// a script gives the same preferences file (or the flag) and gets the same
// figures from advise and plan alike.
TEST_F(AdviseVerbTest, TakesTheRatiosAndSharedSupportOfAPreferencesFile) {
    const auto prefs = folder / "System.cohini";
    WriteText(prefs, "[Comparison]\nShared Support=1\n[Ratio Level]\n0=1\n");
    const auto meanOfResults = [&](const std::vector<std::string>& options) {
        std::vector<std::string> args{"results", "--json"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(Defaults);
        const CliRun run = RunCli(folder, args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json results = nlohmann::json::parse(run.out);
        double sum = 0;
        for (const nlohmann::json& e : results["comparisons"][0]["entries"])
            if (e["entry"].get<int>() <= 26) sum += e["sustainable"][8].get<double>();
        return sum / 26;
    };
    const struct {
        std::vector<std::string> options;
        int reach;
    } cases[] = {
        {{}, 13},
        {{"--share-support"}, 26},
        {{"--preferences", prefs.string()}, 26},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--entry", "27", "--top", "1", "--json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = Advise(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json out = nlohmann::json::parse(run.out);
        EXPECT_EQ(out["main_entries"], c.reach) << run.out;
        if (c.reach == 26) {
            EXPECT_NEAR(out["before"].get<double>(), meanOfResults(c.options), 1e-9);
        }
        // plan reads the same options: its starting figure is advise's.
        std::vector<std::string> planArgs{"plan", "--entry",   "27",  "--restarts",
                                          "1",    "--seconds", "0.2", "--json"};
        planArgs.insert(planArgs.end(), c.options.begin(), c.options.end());
        planArgs.push_back(Defaults);
        const CliRun plan = RunCli(folder, planArgs);
        ASSERT_EQ(plan.exitCode, 0) << plan.err;
        EXPECT_EQ(nlohmann::json::parse(plan.out)["before"], out["before"]) << plan.out;
    }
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
