// Packs the build the way ./package.sh does and looks inside the packages.
#include "common/ProgramVersion.h"
#include "support/RunCli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vt::test {
namespace {

namespace fs = std::filesystem;

bool HasTool(const std::string& name) {
    return std::system(("command -v " + ShellWord(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// The one file cpack wrote into folder with the given ending.
fs::path Made(const TempDir& folder, const std::string& ending) {
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        const std::string name = entry.path().filename().string();
        if (name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            return entry.path();
    }
    return {};
}

CliRun Pack(const TempDir& folder, const std::string& generator) {
    return RunProgram(
        folder, VELTRANE_CPACK_COMMAND,
        {"--config", VELTRANE_BUILD_DIR "/CPackConfig.cmake", "-G", generator, "-B", folder.path().string()});
}

CliRun Shell(const TempDir& folder, const std::string& command) {
    return RunProgram(folder, "sh", {"-c", command});
}

const std::string Desktop = "share/applications/org.example.veltrane.Veltrane.desktop";

TEST(Package, DebianPackageInstallsUnderUsrWithItsDependencies) {
    if (!HasTool("dpkg-deb") || !HasTool("dpkg-shlibdeps")) GTEST_SKIP() << "dpkg-dev missing";
    TempDir folder;
    const CliRun pack = Pack(folder, "DEB");
    ASSERT_EQ(pack.exitCode, 0) << pack.out << pack.err;
    const fs::path deb = Made(folder, ".deb");
    ASSERT_FALSE(deb.empty());
    EXPECT_EQ(deb.filename().string().rfind("veltrane_", 0), 0u) << deb;

    const std::string depends = Shell(folder, "dpkg-deb -f " + ShellWord(deb.string()) + " Depends").out;
    for (const char* package :
         {"libqt6widgets6", "libqt6network6", "libqt6charts6", "libsodium23", "libc6", "fonts-dejavu-core"})
        EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;

    const std::string contents = Shell(folder, "dpkg-deb -c " + ShellWord(deb.string())).out;
    for (const char* file :
         {"./usr/lib/veltrane/veltrane", "./usr/lib/veltrane/veltrane-cli",
          "./usr/lib/veltrane/veltrane-charts.so", "./usr/lib/veltrane/veltrane-network.so",
          "./usr/lib/veltrane/I11 Default.cohset", "./usr/bin/veltrane -> ../lib/veltrane/veltrane",
          "./usr/share/doc/veltrane/copyright", "./usr/share/mime/packages/"})
        EXPECT_NE(contents.find(file), std::string::npos) << file;
    // The desktop's caches are the package manager's to refresh, not shipped.
    EXPECT_EQ(contents.find("mime.cache"), std::string::npos);

    const std::string entry =
        Shell(folder, "dpkg-deb --fsys-tarfile " + ShellWord(deb.string()) + " | tar -xO ./usr/" + Desktop)
            .out;
    EXPECT_NE(entry.find("\nExec=/usr/bin/veltrane %f\n"), std::string::npos) << entry;
    const std::string record = Shell(folder, "dpkg-deb --fsys-tarfile " + ShellWord(deb.string()) +
                                                 " | tar -xO ./usr/lib/veltrane/install.cohini")
                                   .out;
    EXPECT_NE(record.find("\nUpdate Sequence=" + std::to_string(ReleaseSequence) + "\n"), std::string::npos)
        << record;

    if (HasTool("lintian")) {
        const CliRun lint = Shell(folder, "lintian --fail-on error " + ShellWord(deb.string()));
        EXPECT_EQ(lint.exitCode, 0) << lint.out << lint.err;
    }
}

TEST(Package, ArchiveIsOneFolderThatWorksWherePut) {
    TempDir folder;
    const CliRun pack = Pack(folder, "TGZ");
    ASSERT_EQ(pack.exitCode, 0) << pack.out << pack.err;
    const fs::path archive = Made(folder, ".tar.gz");
    ASSERT_FALSE(archive.empty());
    const CliRun unpack =
        Shell(folder, "mkdir unpacked && tar -xzf " + ShellWord(archive.string()) + " -C unpacked");
    ASSERT_EQ(unpack.exitCode, 0) << unpack.err;
    std::vector<fs::path> tops;
    for (const auto& entry : fs::directory_iterator(folder / "unpacked")) tops.push_back(entry.path());
    ASSERT_EQ(tops.size(), 1u);
    const fs::path top = tops.front();
    EXPECT_TRUE(fs::is_regular_file(top / "lib/veltrane/veltrane"));
    EXPECT_FALSE(fs::exists(top / "share/mime/mime.cache"));
    // Without a fixed place, the desktop entry names the launcher alone.
    EXPECT_NE(ReadText(top / Desktop).find("\nExec=veltrane %f\n"), std::string::npos);

    const CliRun results =
        RunProgram(folder, (top / "bin/veltrane-cli").string(),
                   {"results", "--table", (top / "lib/veltrane/I11 Default.cohset").string()});
    EXPECT_EQ(results.exitCode, 0) << results.err;
    EXPECT_NE(results.out.find("Issue 11"), std::string::npos);
}

} // namespace
} // namespace vt::test
