#include "updater/InstallRecord.h"

#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "common/UpdateSource.h"
#include "support/FileText.h"
#include "support/TempDir.h"
#include "updater/UpdateCrypto.h"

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
    InstalledUpdate installed{"stale", 9, "ab"};
    ASSERT_TRUE(record.Read(installed));
    EXPECT_EQ(installed.Version, "");
    EXPECT_EQ(installed.Sequence, 0);
    EXPECT_EQ(installed.DescriptionSha256, "");
    ASSERT_TRUE(record.Write({"4.4.0", 3, Sha256Hex("description")}));
    ASSERT_TRUE(record.Read(installed));
    EXPECT_EQ(installed.Version, "4.4.0");
    EXPECT_EQ(installed.Sequence, 3);
    EXPECT_EQ(installed.DescriptionSha256, Sha256Hex("description"));
}

TEST_F(InstallFolder, KeepsTheHighestSequenceEverInstalledWithItsDescription) {
    InstallRecord record(folder_);
    ASSERT_TRUE(record.Write({"4.4.0", 7, Sha256Hex("seven")}));
    ASSERT_TRUE(record.Write({"4.3.9", 5, Sha256Hex("five")}));
    InstalledUpdate installed;
    ASSERT_TRUE(record.Read(installed));
    EXPECT_EQ(installed.Version, "4.3.9");
    EXPECT_EQ(installed.Sequence, 7);
    EXPECT_EQ(installed.DescriptionSha256, Sha256Hex("seven"));
}

TEST_F(InstallFolder, WritingKeepsTheRestOfTheRecord) {
    ASSERT_TRUE(
        WriteFileAtomically(folder_ / "install.cohini",
                            "; installer\n[Uninstall]\nPublisher=Us\nDisplayVersion=4.3.0\n[Other]\nx=1\n"));
    ASSERT_TRUE(InstallRecord(folder_).Write({"4.4.0", 1, ""}));
    const IniFile after(ReadText(folder_ / "install.cohini"));
    EXPECT_EQ(after.ReadString("Uninstall", "DisplayVersion", ""), "4.4.0");
    EXPECT_EQ(after.ReadString("Uninstall", "Publisher", ""), "Us");
    EXPECT_EQ(after.ReadString("Other", "x", ""), "1");
    EXPECT_EQ(ReadText(folder_ / "install.cohini").rfind("; installer", 0), 0u);
}

TEST_F(InstallFolder, AnUnreadableRecordFails) {
    std::filesystem::create_directories(folder_ / "install.cohini");
    InstallRecord record(folder_);
    InstalledUpdate installed;
    EXPECT_FALSE(record.Read(installed));
    EXPECT_FALSE(record.Write({"4.4.0", 1, ""}));
}

TEST_F(InstallFolder, WhereUpdatesComeFromIsReadOnlyFromItsOwnFileBesideTheProgram) {
    const auto defaults = ReadUpdateSource(folder_);
    EXPECT_EQ(defaults.BaseUrl, "https://veltrane.example.org/update/");
    EXPECT_TRUE(IsBuiltInUpdateKey(defaults.PublicKeyHex));
    EXPECT_EQ(UpdateKeyWarning(defaults.PublicKeyHex), "");

    // A settings file handed on by someone else changes nothing.
    const std::string planted =
        "[Update]\nURL=https://elsewhere/\nPublic Key=" + GeneratePublisherKeyPair().PublicKeyHex + "\n";
    ASSERT_TRUE(WriteFileAtomically(folder_ / "System.cohini", planted));
    ASSERT_TRUE(WriteFileAtomically(folder_ / "config" / "System.cohini", planted));
    EXPECT_EQ(ReadUpdateSource(folder_).BaseUrl, defaults.BaseUrl);
    EXPECT_EQ(ReadUpdateSource(folder_).PublicKeyHex, defaults.PublicKeyHex);

    const std::string other = GeneratePublisherKeyPair().PublicKeyHex;
    ASSERT_TRUE(WriteFileAtomically(folder_ / "update.cohini",
                                    "[update]\nurl=https://program/\nPublic Key=" + other + "\n"));
    const auto own = ReadUpdateSource(folder_);
    EXPECT_EQ(own.BaseUrl, "https://program/");
    EXPECT_EQ(own.PublicKeyHex, other);
    EXPECT_FALSE(IsBuiltInUpdateKey(other));
    const std::string fingerprint = KeyFingerprint(other);
    EXPECT_EQ(fingerprint.size(), 39u); // 16 bytes, in groups of four digits
    EXPECT_NE(UpdateKeyWarning(other).find(fingerprint), std::string::npos);
}

} // namespace
} // namespace vt
