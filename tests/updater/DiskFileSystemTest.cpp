// The updater's own folders and files on the real disk: links planted in them
// never redirect a write, and a folder that is a link is refused.
#include "updater/DiskFileSystem.h"

#include "support/FileText.h"
#include "support/TempDir.h"
#include "updater/Codec.h"
#include "updater/UpdateCrypto.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vt {
namespace {

using test::ReadText;
using test::WriteText;

class DiskFiles : public ::testing::Test {
  public:
    void SetUp() override {
        std::filesystem::create_directories(program_ / "Update");
        WriteText(program_ / "System.cohini", "[Comparison]\nUpdate Check=1\n");
    }

    // A link in the update folder that points at a file of the program's.
    std::filesystem::path Plant(const std::string& name) {
        const auto link = program_ / "Update" / name;
        std::filesystem::create_symlink(program_ / "System.cohini", link);
        return link;
    }
    void ExpectUntouched() {
        EXPECT_EQ(ReadText(program_ / "System.cohini"), "[Comparison]\nUpdate Check=1\n");
    }

    test::TempDir temp_;
    std::filesystem::path program_ = temp_.path() / "Program";
    DiskFileSystem disk_;
};

TEST_F(DiskFiles, OwnFoldersAreMadePrivateAndALinkInTheirPlaceIsRefused) {
    ASSERT_TRUE(disk_.CreateOwnFolder(program_ / "Backup"));
    struct stat st {};
    ASSERT_EQ(::stat((program_ / "Backup").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(disk_.CreateOwnFolder(program_ / "Backup")); // already there

    std::filesystem::create_directories(temp_.path() / "elsewhere");
    std::filesystem::create_directory_symlink(temp_.path() / "elsewhere", program_ / "Linked");
    EXPECT_FALSE(disk_.CreateOwnFolder(program_ / "Linked"));
    WriteText(program_ / "Plain", "a file");
    EXPECT_FALSE(disk_.CreateOwnFolder(program_ / "Plain"));
    EXPECT_FALSE(disk_.CreateOwnFolder(program_ / "no" / "parent"));
}

TEST_F(DiskFiles, WritesReplaceALinkInsteadOfFollowingIt) {
    struct Case {
        const char* what;
        std::function<bool(DiskFiles&, const std::filesystem::path&)> write;
    };
    const std::vector<Case> cases{
        {"download",
         [](DiskFiles& t, const std::filesystem::path& file) {
             auto sink = t.disk_.CreateFile(file);
             return sink && sink->Append("downloaded") && sink->Close();
         }},
        {"backup copy",
         [](DiskFiles& t, const std::filesystem::path& file) {
             WriteText(t.temp_.path() / "source", "downloaded");
             return t.disk_.CopyWholeFile(t.temp_.path() / "source", file);
         }},
        {"decompression",
         [](DiskFiles& t, const std::filesystem::path& file) {
             WriteText(t.temp_.path() / "plain", "downloaded");
             if (!CompressFile(t.temp_.path() / "plain", t.temp_.path() / "archive", CompressMode::Fast).Ok)
                 return false;
             std::string hash;
             return t.disk_.Decompress(t.temp_.path() / "archive", file, 100, hash) &&
                    hash == Sha256Hex("downloaded");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto link = Plant(std::string(c.what) + ".file");
        EXPECT_TRUE(c.write(*this, link));
        ExpectUntouched();
        EXPECT_FALSE(std::filesystem::is_symlink(link));
        EXPECT_EQ(ReadText(link), "downloaded");
    }
    // Nothing but the files written is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(program_ / "Update"), {}), 3);
}

TEST_F(DiskFiles, DecompressionStopsAtTheDeclaredSizeAndLeavesNothing) {
    // A kilobyte or two that would grow to a megabyte.
    WriteText(temp_.path() / "plain", std::string(1 << 20, 'z'));
    ASSERT_TRUE(CompressFile(temp_.path() / "plain", temp_.path() / "archive", CompressMode::Fast).Ok);
    ASSERT_LT(std::filesystem::file_size(temp_.path() / "archive"), 4096u);
    std::string hash;
    EXPECT_FALSE(disk_.Decompress(temp_.path() / "archive", program_ / "Update" / "out", 4096, hash));
    EXPECT_TRUE(std::filesystem::is_empty(program_ / "Update"));

    EXPECT_TRUE(disk_.Decompress(temp_.path() / "archive", program_ / "Update" / "out", 1 << 20, hash));
    EXPECT_EQ(hash, Sha256Hex(std::string(1 << 20, 'z')));
}

mode_t ModeOf(const std::filesystem::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(DiskFiles, CopiesAndReplacementsKeepPermissionBitsButNeverSetIdOrSticky) {
    WriteText(program_ / "veltrane", "program");
    ::chmod((program_ / "veltrane").c_str(), 06750);
    ASSERT_EQ(ModeOf(program_ / "veltrane"), 06750u);
    ASSERT_TRUE(disk_.CopyWholeFile(program_ / "veltrane", program_ / "Update" / "veltrane"));
    EXPECT_EQ(ModeOf(program_ / "Update" / "veltrane"), 0750u);
    ASSERT_TRUE(disk_.InstallFile(program_ / "veltrane", "new program", false));
    EXPECT_EQ(ModeOf(program_ / "veltrane"), 0750u);
    WriteText(program_ / "sticky", "x");
    ::chmod((program_ / "sticky").c_str(), 01644);
    ASSERT_TRUE(disk_.ReplaceFile(program_ / "sticky", "y"));
    EXPECT_EQ(ModeOf(program_ / "sticky"), 0644u);

    // A link in the source's place is not followed into a copy.
    std::filesystem::create_symlink(program_ / "System.cohini", program_ / "linked");
    EXPECT_FALSE(disk_.CopyWholeFile(program_ / "linked", program_ / "Update" / "linked"));
    EXPECT_FALSE(std::filesystem::exists(program_ / "Update" / "linked"));
}

TEST_F(DiskFiles, AFileThatIsRunBecomesRunnable) {
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(disk_.InstallFile(program_ / "new-tool", "#!/bin/sh\n", true));
    EXPECT_EQ(ModeOf(program_ / "new-tool"), 0755u);
    ASSERT_TRUE(disk_.InstallFile(program_ / "new-page.html", "<p>", false));
    EXPECT_EQ(ModeOf(program_ / "new-page.html"), 0644u);
    WriteText(program_ / "tool", "old");
    ::chmod((program_ / "tool").c_str(), 0640);
    ASSERT_TRUE(disk_.InstallFile(program_ / "tool", "new", true));
    EXPECT_EQ(ModeOf(program_ / "tool"), 0750u);
    ::umask(mask);
}

TEST_F(DiskFiles, AnOwnFolderOthersCanWriteIsTakenBack) {
    std::filesystem::create_directories(program_ / "Backup");
    ::chmod((program_ / "Backup").c_str(), 0777);
    ASSERT_TRUE(disk_.CreateOwnFolder(program_ / "Backup"));
    EXPECT_EQ(ModeOf(program_ / "Backup"), 0700u);
}

TEST_F(DiskFiles, WorkStaysInTheFolderThatWasChecked) {
    ASSERT_TRUE(disk_.CreateOwnFolder(program_ / "Update"));
    // Swapped for a link to somewhere else once checked.
    std::filesystem::rename(program_ / "Update", program_ / "Checked");
    std::filesystem::create_directories(temp_.path() / "elsewhere");
    std::filesystem::create_directory_symlink(temp_.path() / "elsewhere", program_ / "Update");

    auto sink = disk_.CreateFile(program_ / "Update" / "a.cmp");
    ASSERT_TRUE(sink && sink->Append("downloaded") && sink->Close());
    ASSERT_TRUE(disk_.ReplaceFile(program_ / "Update" / "current.cohini", "[Header]\n"));
    WriteText(temp_.path() / "plain", "decoded");
    ASSERT_TRUE(CompressFile(temp_.path() / "plain", program_ / "Checked" / "b.cmp", CompressMode::Fast).Ok);
    std::string hash;
    ASSERT_TRUE(disk_.Decompress(program_ / "Update" / "b.cmp", program_ / "Update" / "b", 100, hash));
    std::string read;
    ASSERT_TRUE(disk_.ReadFile(program_ / "Update" / "b", read, 100));
    EXPECT_EQ(read, "decoded");
    ASSERT_TRUE(disk_.RemoveFile(program_ / "Update" / "b.cmp"));

    EXPECT_TRUE(std::filesystem::is_empty(temp_.path() / "elsewhere"));
    EXPECT_EQ(ReadText(program_ / "Checked" / "a.cmp"), "downloaded");
    EXPECT_EQ(ReadText(program_ / "Checked" / "current.cohini"), "[Header]\n");
    EXPECT_EQ(ReadText(program_ / "Checked" / "b"), "decoded");
    EXPECT_FALSE(std::filesystem::exists(program_ / "Checked" / "b.cmp"));
}

} // namespace
} // namespace vt
