#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

TEST(VerbDispatch, AMistypedVerbIsNamedAndFailsAlsoWithHelp) {
    test::TempDir folder;
    const std::vector<std::vector<std::string>> calls = {{"plna"}, {"plna", "--help"}, {"--help", "plna"}};
    for (const auto& args : calls) {
        const test::CliRun run = test::RunCli(folder, args);
        EXPECT_NE(run.exitCode, 0) << args.size();
        EXPECT_NE(run.err.find("Unknown verb \"plna\""), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("results"), std::string::npos) << run.err; // the verbs there are
        EXPECT_EQ(run.out, "");
    }
}

TEST(VerbDispatch, KnownVerbsAndHelpStillWork) {
    test::TempDir folder;
    const struct {
        std::vector<std::string> args;
        bool succeeds;
        const char* says;
    } cases[] = {
        {{"--help"}, true, "SUBCOMMAND"},
        {{"results", "--help"}, true, "FIRST.cohset"},
        {{}, false, "A subcommand is required"},
        {{"power-file"}, false, "required"},
    };
    for (const auto& c : cases) {
        const test::CliRun run = test::RunCli(folder, c.args);
        EXPECT_EQ(run.exitCode == 0, c.succeeds) << c.says;
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
    }
}

} // namespace
} // namespace vt
