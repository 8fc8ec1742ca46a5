#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace vt {
namespace {

using test::ReadText;

class PublishVerb : public ::testing::Test {
  protected:
    test::CliRun Cli(const std::vector<std::string>& args) { return test::RunCli(temp_, args); }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    test::TempDir temp_;
    std::filesystem::path folder_ = temp_.path();
};

TEST_F(PublishVerb, KeygenPrintsThePublicKeyAndGuardsTheSecretOne) {
    const auto made = Cli({"keygen", "--out", Path("publisher.key")});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.out.size(), 65u); // 64 hex digits and a line break
    EXPECT_EQ(made.out.find_first_not_of("0123456789abcdef"), 64u);
    struct stat st {};
    ASSERT_EQ(::stat((folder_ / "publisher.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const std::string secret = ReadText(folder_ / "publisher.key");
    const auto again = Cli({"keygen", "--out", Path("publisher.key")});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_FALSE(again.err.empty());
    EXPECT_EQ(ReadText(folder_ / "publisher.key"), secret);
}

TEST_F(PublishVerb, PublishesAFolderForTheWebSite) {
    ASSERT_EQ(Cli({"keygen", "--out", Path("k")}).exitCode, 0);
    ASSERT_TRUE(WriteFileAtomically(folder_ / "veltrane", std::string(120000, 'v')));
    ASSERT_TRUE(WriteFileAtomically(folder_ / "Help.html", "<p>help</p>"));
    const auto run = Cli({"publish-update", "--version", "4.4.0", "--key", Path("k"), "--out", Path("site"),
                          Path("veltrane"), Path("Help.html")});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const auto site = folder_ / "site";
    EXPECT_EQ(ReadText(site / "version.dat"), "Version=4.4.0");
    EXPECT_EQ(ReadText(site / "updater.cohini.sig").size(), 129u);
    const IniFile description(ReadText(site / "updater.cohini"));
    EXPECT_EQ(description.ReadString("Header", "Version", ""), "4.4.0");
    EXPECT_EQ(description.ReadInteger("Header", "FileCount", 0), 2);
    const std::string first = description.ReadString("Files", "1", "");
    EXPECT_EQ(first.rfind("veltrane,veltrane.cmp," +
                              std::to_string(std::filesystem::file_size(site / "veltrane.cmp")) + ",",
                          0),
              0u)
        << first;
    EXPECT_TRUE(std::filesystem::exists(site / "Help.html.cmp"));

    const auto bad = Cli({"publish-update", "--version", "4.4.0", "--key", Path("veltrane"), "--out",
                          Path("site2"), Path("Help.html")});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "site2" / "updater.cohini"));
}

} // namespace
} // namespace vt
