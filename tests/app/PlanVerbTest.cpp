// veltrane-cli plan on the shipped defaults: the JSON it prints, the planned
// build it writes, and the arguments it refuses.
#include "support/RunCli.h"

#include "advisor/BuildAdvisor.h"
#include "engine/RecalcQueue.h"
#include "persistence/Preferences.h"
#include "persistence/Startup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace vt {
namespace {

const std::string Bin = VELTRANE_BIN_DIR;

TEST(PlanVerb, PrintsThePlanAndWritesTheBuildItGives) {
    test::TempDir folder;
    const std::string out = (folder / "planned.cohset").string();
    const test::CliRun run =
        test::RunCli(folder, {"plan", "--program-folder", Bin, "--entry", "5", "--type", "Fire", "--rank",
                              "Boss", "--level", "2", "--restarts", "2", "--seconds", "60", "--json", "--out",
                              out, Bin + "/I11 Default.cohset"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << run.out;
    for (const char* key :
         {"steps", "before", "after", "average_before", "average_after", "evaluations", "seconds"})
        EXPECT_TRUE(json.contains(key)) << key;
    ASSERT_FALSE(json["steps"].empty());
    EXPECT_GT(json["after"].get<double>(), json["before"].get<double>());
    EXPECT_EQ(json["steps"].back()["after"], json["after"]);
    EXPECT_EQ(json["complete"], true);

    // The written file opens to the planned figures.
    Preferences prefs;
    prefs.ComparisonFiles[1] = out;
    prefs.ComparisonFiles[2] = Bin + "/I10 Default.cohset";
    auto ws = MakeWorkspace();
    ASSERT_EQ(LoadStartupComparisons(*ws, prefs, Bin), 2);
    EXPECT_EQ(ws->Comparisons[1].AT, 5);
    auto engine = MakeEngine(*ws, prefs.Ratios);
    ATAllResults(*engine, 1);
    EXPECT_EQ(GoalFigure(*engine, 1, 5, AdviceGoal{dtFire, 2, 2}), json["after"].get<double>());
    EXPECT_EQ(GoalFigure(*engine, 1, 5, AdviceGoal{}), json["average_after"].get<double>());
}

TEST(PlanVerb, RefusesWhatItCannotPlan) {
    test::TempDir folder;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--sets", "some"},
                                                 {"--grade", "XO"},
                                                 {"--rank", "Boss"},
                                                 {"--entry", "30"}}) {
        std::vector<std::string> all = {"plan", "--program-folder", Bin};
        all.insert(all.end(), args.begin(), args.end());
        all.push_back(Bin + "/I11 Default.cohset");
        const test::CliRun run = test::RunCli(folder, all);
        EXPECT_EQ(run.exitCode, 2) << args.front() << ' ' << run.err;
        EXPECT_FALSE(run.err.empty());
    }
}

} // namespace
} // namespace vt
