// Installs the build into a fresh prefix, the way a user or a package does, and
// runs what was installed.
#include "common/ProgramVersion.h"
#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vt::test {
namespace {

namespace fs = std::filesystem;

const std::string AppId = "org.example.veltrane.Veltrane";

bool HasTool(const std::string& name) {
    return std::system(("command -v " + ShellWord(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// Width and height from a PNG's header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const fs::path& file) {
    const std::string bytes = ReadText(file).substr(0, 24);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {word(16), word(20)};
}

class Installed : public ::testing::Test {
  protected:
    static inline std::unique_ptr<TempDir> prefix;
    static inline std::unique_ptr<TempDir> work;
    static inline CliRun install;

    static void SetUpTestSuite() {
        prefix = std::make_unique<TempDir>();
        work = std::make_unique<TempDir>();
        install = RunProgram(*work, VELTRANE_CMAKE_COMMAND,
                             {"--install", VELTRANE_BUILD_DIR, "--prefix", prefix->path().string()});
    }
    static void TearDownTestSuite() {
        prefix.reset();
        work.reset();
    }

    void SetUp() override { ASSERT_EQ(install.exitCode, 0) << install.out << install.err; }

    static fs::path P(const std::string& relative) { return prefix->path() / relative; }
    static fs::path Program() { return P("lib/veltrane"); }
};

TEST_F(Installed, LaysOutProgramFolderLaunchersAndDesktopFiles) {
    std::vector<std::string> files = {
        "lib/veltrane/veltrane",
        "lib/veltrane/veltrane-cli",
        "lib/veltrane/veltrane-charts.so",
        "lib/veltrane/veltrane-network.so",
        "lib/veltrane/I11.cohpwr",
        "lib/veltrane/I10.cohpwr",
        "lib/veltrane/I11 Default.cohset",
        "lib/veltrane/I10 Default.cohset",
        "lib/veltrane/help/index.html",
        "lib/veltrane/install.cohini",
        "share/applications/" + AppId + ".desktop",
        "share/metainfo/" + AppId + ".metainfo.xml",
        "share/mime/packages/" + AppId + ".xml",
        "share/doc/veltrane/copyright",
        "share/doc/veltrane/changelog.gz",
        "share/man/man1/veltrane.1.gz",
        "share/man/man1/veltrane-cli.1.gz",
        "share/icons/hicolor/scalable/apps/" + AppId + ".svg",
        "share/icons/hicolor/scalable/mimetypes/application-x-veltrane-comparison.svg",
        "share/icons/hicolor/scalable/mimetypes/application-x-veltrane-powers.svg"};
    if (fs::exists(fs::path(VELTRANE_BIN_DIR) / "Updater")) files.push_back("lib/veltrane/Updater");
    for (const std::string& file : files) EXPECT_TRUE(fs::is_regular_file(P(file))) << file;
    for (const char* program : {"veltrane", "veltrane-cli", "Updater"}) {
        const fs::path file = Program() / program;
        if (fs::exists(file)) {
            EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_exec, fs::perms::none) << program;
        }
    }

    // The launchers are relative links into the program folder.
    for (const char* launcher : {"veltrane", "veltrane-cli"}) {
        const fs::path link = P("bin") / launcher;
        ASSERT_TRUE(fs::is_symlink(link)) << launcher;
        EXPECT_EQ(fs::read_symlink(link), fs::path("../lib/veltrane") / launcher);
        EXPECT_EQ(fs::canonical(link), fs::canonical(Program() / launcher));
    }

    // Every icon is drawn at the size of its folder.
    for (const char* icon :
         {"apps/org.example.veltrane.Veltrane", "mimetypes/application-x-veltrane-comparison",
          "mimetypes/application-x-veltrane-powers"})
        for (const std::uint32_t size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u}) {
            const std::string side = std::to_string(size);
            const fs::path png = P("share/icons/hicolor/" + side + "x" + side + "/" + icon + ".png");
            EXPECT_EQ(PngSize(png), std::make_pair(size, size)) << png;
        }

    // A fresh installation refuses update descriptions older than its release.
    const std::string record = ReadText(Program() / "install.cohini");
    EXPECT_EQ(record.find("[Uninstall]\nDisplayVersion="), 0u) << record;
    EXPECT_NE(record.find("\nUpdate Sequence=" + std::to_string(ReleaseSequence) + "\n"), std::string::npos)
        << record;
    const std::string entry = ReadText(P("share/applications/" + AppId + ".desktop"));
    EXPECT_NE(entry.find("\nExec=" + (P("bin") / "veltrane").string() + " %f\n"), std::string::npos) << entry;
}

TEST_F(Installed, DesktopCachesKnowTheFileTypes) {
    // Refreshed by the install when the tools exist (shared-mime-info and
    // desktop-file-utils).
    if (!HasTool("update-mime-database") || !HasTool("update-desktop-database"))
        GTEST_SKIP() << "update-mime-database or update-desktop-database missing";
    const std::string globs = ReadText(P("share/mime/globs2"));
    EXPECT_NE(globs.find("application/x-veltrane-comparison:*.cohset"), std::string::npos) << globs;
    EXPECT_NE(globs.find("application/x-veltrane-powers:*.cohpwr"), std::string::npos) << globs;
    const std::string icons = ReadText(P("share/mime/icons"));
    EXPECT_NE(icons.find("application/x-veltrane-comparison:application-x-veltrane-comparison"),
              std::string::npos)
        << icons;
    const std::string handlers = ReadText(P("share/applications/mimeinfo.cache"));
    EXPECT_NE(handlers.find("application/x-veltrane-comparison=" + AppId + ".desktop"), std::string::npos)
        << handlers;
}

TEST_F(Installed, CliComputesTheInstalledDefaultsFromAnyFolder) {
    const std::vector<std::string> args = {"results", "--json", (Program() / "I11 Default.cohset").string(),
                                           (Program() / "I10 Default.cohset").string()};
    TempDir elsewhere;
    const CliRun installed = RunProgram(elsewhere, (P("bin") / "veltrane-cli").string(), args);
    ASSERT_EQ(installed.exitCode, 0) << installed.err;
    EXPECT_NE(installed.out.find("\"Issue 11\""), std::string::npos);
    EXPECT_NE(installed.out.find("\"Issue 10\""), std::string::npos);
    // The same figures as the build tree gives for its own copies of the files.
    const CliRun built = RunCli(elsewhere, {"results", "--json", VELTRANE_BIN_DIR "/I11 Default.cohset",
                                            VELTRANE_BIN_DIR "/I10 Default.cohset"});
    ASSERT_EQ(built.exitCode, 0) << built.err;
    EXPECT_EQ(installed.out, built.out);
}

// The validators of the desktop files, where installed (tools/setup.sh does).
TEST_F(Installed, DesktopFilesPassTheirValidators) {
    struct Check {
        std::string tool;
        std::vector<std::string> args;
    };
    const std::vector<Check> checks = {
        {"desktop-file-validate", {P("share/applications/" + AppId + ".desktop").string()}},
        {"appstreamcli", {"validate", "--no-net", P("share/metainfo/" + AppId + ".metainfo.xml").string()}},
        {"xmllint", {"--noout", P("share/mime/packages/" + AppId + ".xml").string()}},
    };
    int ran = 0;
    for (const Check& check : checks) {
        if (!HasTool(check.tool)) continue;
        const CliRun run = RunProgram(*work, check.tool, check.args);
        EXPECT_EQ(run.exitCode, 0) << check.tool << "\n" << run.out << run.err;
        ++ran;
    }
    if (ran == 0) GTEST_SKIP() << "no validator installed";
}

} // namespace
} // namespace vt::test
