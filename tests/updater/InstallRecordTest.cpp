#include "updater/InstallRecord.h"

#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "support/FileText.h"
#include "support/TempDir.h"
#include "updater/UpdaterSettings.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

using test::ReadText;

class InstallFolder : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(folder_ / "config"); }

    test::TempDir temp_;
    std::filesystem::path folder_ = temp_.path();
};

TEST_F(InstallFolder, AMissingRecordReadsEmptyAndIsCreatedOnWrite) {
    InstallRecord record(folder_);
    std::string version = "stale";
    ASSERT_TRUE(record.Read(version));
    EXPECT_EQ(version, "");
    ASSERT_TRUE(record.Write("4.4.0"));
    ASSERT_TRUE(record.Read(version));
    EXPECT_EQ(version, "4.4.0");
}

TEST_F(InstallFolder, WritingKeepsTheRestOfTheRecord) {
    ASSERT_TRUE(
        WriteFileAtomically(folder_ / "install.cohini",
                            "; installer\n[Uninstall]\nPublisher=Us\nDisplayVersion=4.3.0\n[Other]\nx=1\n"));
    ASSERT_TRUE(InstallRecord(folder_).Write("4.4.0"));
    const IniFile after(ReadText(folder_ / "install.cohini"));
    EXPECT_EQ(after.ReadString("Uninstall", "DisplayVersion", ""), "4.4.0");
    EXPECT_EQ(after.ReadString("Uninstall", "Publisher", ""), "Us");
    EXPECT_EQ(after.ReadString("Other", "x", ""), "1");
    EXPECT_EQ(ReadText(folder_ / "install.cohini").rfind("; installer", 0), 0u);
}

TEST_F(InstallFolder, AnUnreadableRecordFails) {
    std::filesystem::create_directories(folder_ / "install.cohini");
    InstallRecord record(folder_);
    std::string version;
    EXPECT_FALSE(record.Read(version));
    EXPECT_FALSE(record.Write("4.4.0"));
}

TEST_F(InstallFolder, SettingsComeFromTheProgramFolderThenTheConfigFolderThenTheDefaults) {
    const auto defaults = LoadUpdaterSettings(folder_, folder_ / "config");
    EXPECT_EQ(defaults.baseUrl, "https://veltrane.example.org/update/");
    EXPECT_EQ(defaults.publicKeyHex.size(), 64u);

    ASSERT_TRUE(WriteFileAtomically(folder_ / "config" / "System.cohini", "[Update]\nURL=https://config/\n"));
    const auto fromConfig = LoadUpdaterSettings(folder_, folder_ / "config");
    EXPECT_EQ(fromConfig.baseUrl, "https://config/");
    EXPECT_EQ(fromConfig.publicKeyHex, defaults.publicKeyHex);

    ASSERT_TRUE(
        WriteFileAtomically(folder_ / "System.cohini", "[update]\nurl=https://program/\nPublic Key=ab\n"));
    const auto fromProgram = LoadUpdaterSettings(folder_, folder_ / "config");
    EXPECT_EQ(fromProgram.baseUrl, "https://program/");
    EXPECT_EQ(fromProgram.publicKeyHex, "ab");
}

} // namespace
} // namespace vt
