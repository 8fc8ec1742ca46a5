// The whole update, for real: publisher's folder, HTTP over loopback through
// Qt Network, decompression, the disk and the main program's lock.
#include "UpdaterTestApp.h"
#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "common/ProgramLock.h"
#include "common/ProgramVersion.h"
#include "support/FileText.h"
#include "support/TempDir.h"
#include "support/ui/TestHttpServer.h"
#include "updater/Codec.h"
#include "updater/Publisher.h"
#include "updater/PublisherKey.h"
#include "updater/UpdateCrypto.h"
#include "updater/ui/UpdaterSession.h"

#include <QEventLoop>
#include <QLockFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace vt {
namespace {

using test::ReadText;

// Bytes that do not compress: the archive stays larger than a few pieces.
std::string NoiseBytes(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (auto& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<char>(state >> 24);
    }
    return bytes;
}

class UpdaterEndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::UpdaterTestApp();
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(program_);
        std::filesystem::create_directories(site_);
        std::filesystem::create_directories(root_ / "new");
        std::string error;
        ASSERT_TRUE(CreatePublisherKeyFile(root_ / "publisher.key", publicKey_, error)) << error;
        Write(program_ / "install.cohini", "[Uninstall]\nDisplayVersion=4.3.0\n");
        Write(program_ / "veltrane", "old program");
        ::chmod((program_ / "veltrane").c_str(), 0755);
        server_ = std::make_unique<test::TestHttpServer>(QString::fromStdString(site_.string()));
        ASSERT_TRUE(server_->Start());
    }

    void TearDown() override {
        session_.reset();
        server_.reset();
    }

    void Publish(const std::string& version = "4.4.0", std::optional<std::int64_t> sequence = std::nullopt) {
        Write(root_ / "new" / "veltrane", newProgram_);
        Write(root_ / "new" / "Help.html", newHelp_);
        const auto result = PublishUpdate({version,
                                           root_ / "publisher.key",
                                           site_,
                                           {root_ / "new" / "veltrane", root_ / "new" / "Help.html"},
                                           sequence});
        ASSERT_TRUE(result.Ok) << result.Error;
    }

    // A description the publisher would refuse to write, signed all the same.
    void PublishSignedText(const std::string& text) {
        SecretKey secret;
        FileIdentity identity;
        std::string error;
        ASSERT_TRUE(ReadPublisherKeyFile(root_ / "publisher.key", secret, identity, error));
        Write(site_ / "updater.cohini", text);
        Write(site_ / "updater.cohini.sig", SignUpdateDescription(text, secret));
    }

    UpdateProcedure& Procedure() {
        if (!session_) {
            session_ = std::make_unique<UpdaterSession>(
                program_, UpdateSource{server_->BaseUrl().toStdString(), publicKey_});
        }
        return session_->Procedure();
    }

    // Runs the event loop until the view satisfies pred (checked at every change).
    bool WaitFor(const std::function<bool()>& pred) {
        Procedure();
        if (pred()) return true;
        QEventLoop loop;
        const auto c = QObject::connect(session_.get(), &UpdaterSession::changed, [&] {
            if (pred()) loop.quit();
        });
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(c);
        return pred();
    }
    bool WaitIdle() {
        return WaitFor([this] { return !Procedure().Busy(); });
    }
    void Check() {
        Procedure().CheckForUpdate();
        ASSERT_TRUE(WaitIdle());
    }
    void Run() {
        Procedure().RunUpdate();
        ASSERT_TRUE(WaitIdle());
    }
    void CheckAndRun() {
        Check();
        Run();
    }

    const StageRow& Row(int row) { return Procedure().View().Rows[row]; }
    int Requests(const char* name) const { return static_cast<int>(server_->requests.count(name)); }

    static void Write(const std::filesystem::path& file, const std::string& bytes) {
        ASSERT_TRUE(WriteFileAtomically(file, bytes)) << file;
    }
    std::string InstalledVersion() const {
        IniFile ini;
        ini.Load(program_ / "install.cohini");
        return ini.ReadString("Uninstall", "DisplayVersion", "");
    }

    void ExpectFailed(int row, const std::string& text) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(Row(row).Detail, text);
        EXPECT_EQ(Row(row).Result, StageResult::Cross);
        EXPECT_TRUE(Row(row).Failed);
        EXPECT_TRUE(Procedure().View().RetryVisible);
        EXPECT_EQ(ReadText(program_ / "veltrane"), "old program");
        EXPECT_EQ(InstalledVersion(), "4.3.0");
    }

    test::TempDir temp_;
    std::filesystem::path root_ = temp_.path();
    std::filesystem::path program_ = root_ / "Program";
    std::filesystem::path site_ = root_ / "site";
    std::string publicKey_;
    std::string newProgram_ = NoiseBytes(150000) + std::string(150000, 'x');
    std::string newHelp_ = "<html><body>Help for the new version</body></html>\n";
    std::unique_ptr<test::TestHttpServer> server_;
    std::unique_ptr<UpdaterSession> session_;
};

TEST_F(UpdaterEndToEndTest, UpdatesFromScratch) {
    Publish();
    int changes = 0;
    Procedure();
    QObject::connect(session_.get(), &UpdaterSession::changed, [&] { ++changes; });
    Procedure().Activate();
    ASSERT_TRUE(WaitFor([this] { return Row(1).Result != StageResult::Hidden && !Procedure().Busy(); }));
    EXPECT_EQ(Row(1).Detail, "Update version 4.4.0 found");
    EXPECT_EQ(Procedure().View().ActionCaption, "Update");

    Run();
    for (int row = 1; row <= StageCount; ++row)
        EXPECT_EQ(Row(row).Result, StageResult::Tick) << Row(row).Detail;
    EXPECT_EQ(Row(4).Detail, "Update complete");
    EXPECT_GT(changes, 10);
    EXPECT_EQ(ReadText(program_ / "veltrane"), newProgram_);
    EXPECT_EQ(ReadText(program_ / "Help.html"), newHelp_);
    struct stat st {};
    ASSERT_EQ(::stat((program_ / "veltrane").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_EQ(ReadText(program_ / "Backup" / "veltrane"), "old program");
    EXPECT_EQ(InstalledVersion(), "4.4.0");
    EXPECT_FALSE(std::filesystem::exists(program_ / "Update" / "veltrane.cmp"));
}

TEST_F(UpdaterEndToEndTest, RepairWithMarksPresentDownloadsNothing) {
    Publish();
    CheckAndRun();
    ASSERT_EQ(Row(4).Detail, "Update complete");
    CheckAndRun(); // the first repair backs up what is now installed
    ASSERT_EQ(Row(2).Detail, "Backup complete");
    ASSERT_EQ(Row(3).Detail, "Download already present");
    Write(program_ / "Help.html", "damaged");
    server_->requests.clear();

    Check();
    EXPECT_EQ(Row(1).Detail, "Current version is up to date");
    EXPECT_EQ(Procedure().View().ActionCaption, "Repair");
    Run();
    EXPECT_EQ(Row(2).Detail, "Backup already present");
    EXPECT_EQ(Row(3).Detail, "Download already present");
    EXPECT_EQ(Row(4).Detail, "Update complete");
    EXPECT_EQ(ReadText(program_ / "Help.html"), newHelp_);
    EXPECT_EQ(server_->requests, QStringList({"updater.cohini", "updater.cohini.sig"}));
}

TEST_F(UpdaterEndToEndTest, AnOldDescriptionNeverTakesAFreshInstallationBack) {
    // Signed by the publisher long ago, at or below this release's own sequence.
    Publish("4.2.0", ReleaseSequence);
    for (const std::string& record :
         {"[Uninstall]\nDisplayVersion=4.3.0\nUpdate Sequence=" + std::to_string(ReleaseSequence) + "\n",
          std::string("[Uninstall]\nDisplayVersion=4.3.0\n")}) {
        SCOPED_TRACE(record);
        Write(program_ / "install.cohini", record);
        CheckAndRun();
        ExpectFailed(1, "Error reading update information");
        EXPECT_FALSE(Procedure().View().ActionVisible);
        EXPECT_EQ(Requests("veltrane.cmp"), 0);
    }
}

TEST_F(UpdaterEndToEndTest, OneSequenceInstallsOnlyTheDescriptionItWasFirstSeenWith) {
    Publish();
    CheckAndRun();
    ASSERT_EQ(Row(4).Detail, "Update complete");
    const std::string installed = ReadText(site_ / "updater.cohini");
    const IniFile record(ReadText(program_ / "install.cohini"));
    EXPECT_EQ(record.ReadInteger("Uninstall", "Update Sequence", 0), ReleaseSequence + 1);
    EXPECT_EQ(record.ReadString("Uninstall", "Update Description", ""), Sha256Hex(installed));

    // Other bytes under the same number: another release signed with it.
    Write(program_ / "veltrane", "damaged");
    PublishSignedText(installed + "; another build\n");
    Check();
    EXPECT_EQ(Row(1).Detail, "Error reading update information");
    // The very description installed repairs.
    PublishSignedText(installed);
    CheckAndRun();
    EXPECT_EQ(Row(1).Detail, "Current version is up to date");
    EXPECT_EQ(Row(4).Detail, "Update complete");
    EXPECT_EQ(ReadText(program_ / "veltrane"), newProgram_);
}

TEST_F(UpdaterEndToEndTest, AnErrorPageForOneArchiveFailsThatEntry) {
    Publish();
    server_->SetStatus("Help.html.cmp", 404);
    CheckAndRun();
    ExpectFailed(3, "Help.html... failed!");
    EXPECT_EQ(Row(4).Result, StageResult::Hidden);
}

TEST_F(UpdaterEndToEndTest, ABadSignatureIsRefused) {
    Publish();
    Write(site_ / "updater.cohini.sig",
          SignUpdateDescription(ReadText(site_ / "updater.cohini"), GeneratePublisherKeyPair().Secret));
    Check();
    ExpectFailed(1, "Error reading update information");
    EXPECT_FALSE(Procedure().View().ActionVisible);
}

TEST_F(UpdaterEndToEndTest, ATamperedFileIsNeverApplied) {
    Publish();
    // Same name, other content; it compresses better, so it fits the declared size.
    Write(root_ / "evil", std::string(newProgram_.size(), 'e'));
    ASSERT_TRUE(CompressFile(root_ / "evil", site_ / "veltrane.cmp", CompressMode::Auto).Ok);
    CheckAndRun();
    ExpectFailed(3, "veltrane... failed!");
    EXPECT_FALSE(std::filesystem::exists(program_ / "Update" / "veltrane"));
}

TEST_F(UpdaterEndToEndTest, ANameOutsideTheProgramFolderRejectsTheDescription) {
    Publish();
    Write(site_ / "x.cmp", ReadText(site_ / "Help.html.cmp"));
    PublishSignedText("[Header]\nVersion=4.4.0\nSequence=" + std::to_string(ReleaseSequence + 1) +
                      "\nFileCount=1\n[Files]\n1=../x,x.cmp," +
                      std::to_string(std::filesystem::file_size(site_ / "x.cmp")) + "," +
                      Sha256Hex(newHelp_) + "," + std::to_string(newHelp_.size()) + "\n");
    CheckAndRun();
    ExpectFailed(1, "Error reading update information");
    EXPECT_EQ(Requests("x.cmp"), 0);
    EXPECT_FALSE(std::filesystem::exists(root_ / "x"));
}

TEST_F(UpdaterEndToEndTest, ANameIsAskedForWholeWhateverItHolds) {
    Write(root_ / "new" / "notes #2.txt", "a hash and a blank in the name");
    const auto result =
        PublishUpdate({"4.4.0", root_ / "publisher.key", site_, {root_ / "new" / "notes #2.txt"}});
    ASSERT_TRUE(result.Ok) << result.Error;
    CheckAndRun();
    EXPECT_EQ(Row(4).Detail, "Update complete");
    EXPECT_EQ(ReadText(program_ / "notes #2.txt"), "a hash and a blank in the name");
    EXPECT_EQ(Requests("notes #2.txt.cmp"), 1);
}

TEST_F(UpdaterEndToEndTest, ANewProgramFileArrivesRunnableAndSetIdBitsAreDropped) {
    Write(root_ / "new" / "veltrane-tool", "#!/bin/sh\necho tool\n");
    ::chmod((root_ / "new" / "veltrane-tool").c_str(), 0755);
    Write(root_ / "new" / "veltrane", newProgram_);
    ::chmod((program_ / "veltrane").c_str(), 06755);
    const auto result = PublishUpdate({"4.4.0",
                                       root_ / "publisher.key",
                                       site_,
                                       {root_ / "new" / "veltrane-tool", root_ / "new" / "veltrane"}});
    ASSERT_TRUE(result.Ok) << result.Error;
    CheckAndRun();
    ASSERT_EQ(Row(4).Detail, "Update complete");
    struct stat st {};
    ASSERT_EQ(::stat((program_ / "veltrane-tool").c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);
    for (const auto& file : {program_ / "veltrane", program_ / "Backup" / "veltrane"}) {
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0755u) << file;
    }
}

TEST_F(UpdaterEndToEndTest, CancelMidDownloadStops) {
    Publish();
    server_->HoldAfter("veltrane.cmp", 4096);
    Check();
    Procedure().RunUpdate();
    ASSERT_TRUE(WaitFor([this] { return Row(3).Detail.find('%') != std::string::npos; }));
    EXPECT_FALSE(Procedure().Cancel());
    ASSERT_TRUE(WaitIdle());
    ExpectFailed(3, "Operation cancelled");
    EXPECT_LT(std::filesystem::file_size(program_ / "Update" / "veltrane.cmp"),
              std::filesystem::file_size(site_ / "veltrane.cmp"));
    EXPECT_TRUE(Procedure().Cancel()); // idle: the window may close
}

TEST_F(UpdaterEndToEndTest, RefusesWhileTheMainProgramRunsAndFinishesOnTheNextRun) {
    Publish();
    QLockFile lock(QString::fromStdString((program_ / ProgramLockName).string()));
    ASSERT_TRUE(lock.tryLock(0));
    CheckAndRun();
    ExpectFailed(4, "Close comparison application and retry");
    EXPECT_FALSE(std::filesystem::exists(program_ / "Help.html"));

    lock.unlock();
    Check(); // Retry
    Run();
    EXPECT_EQ(Row(2).Detail, "Backup already present");
    EXPECT_EQ(Row(3).Detail, "Download already present");
    EXPECT_EQ(Row(4).Detail, "Update complete");
    EXPECT_EQ(Requests("veltrane.cmp"), 1);
    EXPECT_EQ(ReadText(program_ / "veltrane"), newProgram_);
    EXPECT_EQ(InstalledVersion(), "4.4.0");
}

} // namespace
} // namespace vt
