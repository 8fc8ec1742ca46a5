// The Updater's window driven the way a user drives it, against an update made
// by veltrane-cli (keygen, publish-update) and served over loopback HTTP: the
// rows, the buttons and what ends up in the program folder.
#include "UpdaterTestApp.h"
#include "common/IniFile.h"
#include "common/UpdateSource.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHLabels.h"
#include "support/FileText.h"
#include "support/RunCli.h"
#include "support/TempDir.h"
#include "support/ui/TestHttpServer.h"
#include "updater/Codec.h"
#include "updater/UpdateCrypto.h"
#include "updater/ui/TUpdateForm.h"
#include "updater/ui/UpdaterSession.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

namespace vt {
namespace {

using test::ReadText;
using test::WriteText;

// Polls the event loop until the condition holds, for at most the given time.
bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        QTest::qWait(10);
    }
    return true;
}

void WriteExecutable(const std::filesystem::path& file, const std::string& text) {
    WriteText(file, text);
    std::filesystem::permissions(
        file, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                  std::filesystem::perms::others_exec);
}

class UpdaterWindowTest : public ::testing::Test {
  public:
    void SetUp() override {
        test::UpdaterTestApp();
        const test::CliRun keygen =
            test::RunCli(temp_, {"keygen", "--out", (root_ / "publisher.key").string()});
        ASSERT_EQ(keygen.exitCode, 0) << keygen.err;
        publicKey_ = keygen.out.substr(0, keygen.out.find('\n'));
        oldData_ = ReadText(std::filesystem::path(VELTRANE_SOURCE_DIR) / "data" / "I11.cohpwr");
        newData_ = oldData_ + "\n; a correction in the new version\n";
        ASSERT_TRUE(server_.Start());
        Install();
        Publish();
    }

    void TearDown() override {
        form_.reset();
        session_.reset();
    }

    // The program folder as the installer left it: version 4.3.0.
    void Install() {
        form_.reset();
        session_.reset();
        std::filesystem::remove_all(program_);
        std::filesystem::create_directories(program_);
        WriteText(program_ / "I11.cohpwr", oldData_);
        WriteExecutable(program_ / "tool.sh", "#!/bin/sh\necho old\n");
        WriteText(program_ / "install.cohini", "[Uninstall]\nDisplayVersion=4.3.0\n");
        WriteText(program_ / "update.cohini",
                  "[Update]\nURL=" + server_.BaseUrl().toStdString() + "\nPublic Key=" + publicKey_ + "\n");
    }

    // Version 4.4.0 on the web site: a changed data file and a changed script.
    void Publish() {
        std::filesystem::remove_all(site_);
        std::filesystem::create_directories(root_ / "new");
        WriteText(root_ / "new" / "I11.cohpwr", newData_);
        WriteExecutable(root_ / "new" / "tool.sh", "#!/bin/sh\necho new\n");
        const test::CliRun publish = test::RunCli(
            temp_,
            {"publish-update", "--version", "4.4.0", "--key", (root_ / "publisher.key").string(), "--out",
             site_.string(), (root_ / "new" / "I11.cohpwr").string(), (root_ / "new" / "tool.sh").string()});
        ASSERT_EQ(publish.exitCode, 0) << publish.err;
    }

    // Starts the Updater's window on the program folder, the way its main does,
    // and waits for the check that its first activation starts.
    TUpdateForm& Open() {
        form_.reset();
        const UpdateSource source = ReadUpdateSource(program_);
        session_ = std::make_unique<UpdaterSession>(program_, source);
        form_ = std::make_unique<TUpdateForm>(*session_, clCoH,
                                              QString::fromStdString(UpdateKeyWarning(source.PublicKeyHex)));
        form_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        EXPECT_TRUE(WaitFor([this] { return Shown(form_->Result(1)) && !session_->Procedure().Busy(); }));
        return *form_;
    }

    void Click(TCoHButton* button) {
        ASSERT_TRUE(button->isVisible()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void ClickAndWait(TCoHButton* button) {
        Click(button);
        ASSERT_TRUE(WaitFor([this] { return !session_->Procedure().Busy(); }));
    }

    static bool Shown(const QWidget* widget) { return widget->isVisibleTo(widget->parentWidget()); }
    std::string Detail(int row) const { return form_->Detail(row)->Caption().toStdString(); }
    bool Failed(int row) const {
        return form_->Detail(row)->TextColor() == QColor(255, 0, 0) && Shown(form_->Result(row));
    }

    std::string InstalledVersion() const {
        IniFile ini;
        ini.Load(program_ / "install.cohini");
        return ini.ReadString("Uninstall", "DisplayVersion", "");
    }
    std::string RunTool() const {
        QProcess tool;
        tool.start(QString::fromStdString((program_ / "tool.sh").string()), {});
        tool.waitForFinished(10000);
        return tool.readAllStandardOutput().toStdString();
    }
    void ExpectInstalledUntouched() {
        EXPECT_TRUE(ReadText(program_ / "I11.cohpwr") == oldData_);
        EXPECT_EQ(RunTool(), "old\n");
        EXPECT_EQ(InstalledVersion(), "4.3.0");
    }

    // Pictures for the documentation, when asked for.
    void Shot(const char* name) {
        if (const char* folder = std::getenv("VELTRANE_SCREENSHOT_DIR"))
            form_->grab().save(QString::fromLocal8Bit(folder) + "/" + QLatin1String(name));
    }

    test::TempDir temp_;
    std::filesystem::path root_ = temp_.path();
    std::filesystem::path program_ = root_ / "Program";
    std::filesystem::path site_ = root_ / "site";
    std::string publicKey_;
    std::string oldData_;
    std::string newData_;
    test::TestHttpServer server_{QString::fromStdString(site_.string())};
    std::unique_ptr<UpdaterSession> session_;
    std::unique_ptr<TUpdateForm> form_;
};

TEST_F(UpdaterWindowTest, UpdateThenRepair) {
    server_.HoldAfter("updater.cohini", 0); // long enough to see the check running
    form_.reset();
    session_ = std::make_unique<UpdaterSession>(program_, ReadUpdateSource(program_));
    form_ = std::make_unique<TUpdateForm>(*session_, clCoH);
    TUpdateForm& window = *form_;
    EXPECT_EQ(window.size(), QSize(304, 256));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    EXPECT_EQ(window.windowTitle(), "Auto Updater");
    EXPECT_EQ(window.Title(), "Automatic Updater");
    ASSERT_TRUE(WaitFor([&] { return Detail(1) == "Accessing update information"; }));
    EXPECT_FALSE(window.close()); // busy: the window stays
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(Shown(window.KeyWarning()));
    Shot("updater-checking.png");
    ASSERT_TRUE(WaitFor([this] { return server_.requests.contains("updater.cohini"); }));
    server_.Release();

    ASSERT_TRUE(WaitFor([&] { return Shown(window.Result(1)) && !session_->Procedure().Busy(); }));
    EXPECT_EQ(Detail(1), "Update version 4.4.0 found");
    EXPECT_EQ(window.RepairButton()->text(), "Update");
    EXPECT_EQ(window.RepairButton()->geometry(), QRect(74, 228, 75, 20));
    EXPECT_EQ(window.CancelButton()->x(), 154);
    EXPECT_FALSE(Shown(window.RetryButton()));
    Shot("updater-found.png");

    ClickAndWait(window.RepairButton());
    for (int row = 1; row <= 4; ++row) EXPECT_TRUE(Shown(window.Result(row)) && !Failed(row)) << row;
    EXPECT_EQ(Detail(2), "Backup complete");
    EXPECT_EQ(Detail(3), "Download complete");
    EXPECT_EQ(Detail(4), "Update complete");
    EXPECT_FALSE(Shown(window.RepairButton()));
    EXPECT_EQ(window.CancelButton()->x(), 115);
    Shot("updater-success.png");
    EXPECT_TRUE(ReadText(program_ / "I11.cohpwr") == newData_);
    EXPECT_EQ(RunTool(), "new\n"); // still executable
    EXPECT_EQ(ReadText(program_ / "Backup" / "tool.sh"), "#!/bin/sh\necho old\n");
    EXPECT_EQ(InstalledVersion(), "4.4.0");
    ClickAndWait(window.CancelButton());
    EXPECT_FALSE(window.isVisible());

    // The next start finds nothing newer and offers to repair.
    Open();
    EXPECT_EQ(Detail(1), "Current version is up to date");
    EXPECT_EQ(form_->RepairButton()->text(), "Repair");
    WriteText(program_ / "I11.cohpwr", "damaged");
    ClickAndWait(form_->RepairButton());
    EXPECT_EQ(Detail(3), "Download already present");
    EXPECT_EQ(Detail(4), "Update complete");
    EXPECT_TRUE(ReadText(program_ / "I11.cohpwr") == newData_);
}

TEST_F(UpdaterWindowTest, FailuresLeaveTheInstalledFilesAndShowOnTheirRow) {
    struct Case {
        const char* what;
        std::function<void(UpdaterWindowTest&)> arrange;
        int row;
        const char* text;
    };
    const std::vector<Case> cases{
        {"tampered archive",
         [](UpdaterWindowTest& t) {
             WriteText(t.root_ / "evil", "#!/bin/sh\necho evil\n");
             ASSERT_TRUE(CompressFile(t.root_ / "evil", t.site_ / "tool.sh.cmp", CompressMode::Good).Ok);
         },
         3, "tool.sh... failed!"},
        {"bad signature",
         [](UpdaterWindowTest& t) {
             WriteText(t.site_ / "updater.cohini.sig",
                       SignUpdateDescription(ReadText(t.site_ / "updater.cohini"),
                                             GeneratePublisherKeyPair().Secret));
         },
         1, "Error reading update information"},
        // The download's time-out ends it.
        {"stalling server", [](UpdaterWindowTest& t) { t.server_.HoldAfter("I11.cohpwr.cmp", 4096); }, 3,
         "I11.cohpwr... failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Install();
        Publish();
        c.arrange(*this);
        Open();
        if (c.row > 1) ClickAndWait(form_->RepairButton());
        EXPECT_EQ(Detail(c.row), c.text);
        EXPECT_TRUE(Failed(c.row));
        for (int later = c.row + 1; later <= 4; ++later) EXPECT_FALSE(Shown(form_->Result(later))) << later;
        EXPECT_TRUE(Shown(form_->RetryButton()));
        EXPECT_EQ(form_->CancelButton()->x(), 154);
        ExpectInstalledUntouched();
        if (std::string(c.what) == "tampered archive") Shot("updater-failure.png");
        server_.Release();
    }
}

TEST_F(UpdaterWindowTest, CancelStopsARunningDownloadAndRetryChecksAgain) {
    server_.HoldAfter("I11.cohpwr.cmp", 4096);
    Open();
    Click(form_->RepairButton());
    ASSERT_TRUE(WaitFor([this] { return Detail(3).find('%') != std::string::npos; }));
    const auto clicked = std::chrono::steady_clock::now();
    ClickAndWait(form_->CancelButton());
    EXPECT_LT(std::chrono::steady_clock::now() - clicked, std::chrono::seconds(5)); // not the time-out
    EXPECT_EQ(Detail(3), "Operation cancelled");
    EXPECT_TRUE(Failed(3));
    EXPECT_TRUE(form_->isVisible()); // the first Cancel stops, it does not close
    ExpectInstalledUntouched();
    server_.Release();

    Click(form_->RetryButton());
    ASSERT_TRUE(WaitFor([this] { return !session_->Procedure().Busy() && Shown(form_->Result(1)); }));
    EXPECT_EQ(Detail(1), "Update version 4.4.0 found");
    EXPECT_FALSE(Shown(form_->Result(3)));
    EXPECT_EQ(form_->Heading(3)->Caption(), "Download updates");
}

TEST_F(UpdaterWindowTest, OnlyTheFirstActivationChecks) {
    Open();
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    QTest::qWait(200);
    EXPECT_EQ(server_.requests.count("updater.cohini"), 1);
    EXPECT_FALSE(session_->Procedure().Busy());
}

TEST_F(UpdaterWindowTest, AnotherKeyIsShownWithItsFingerprint) {
    Open();
    EXPECT_TRUE(Shown(form_->KeyWarning()));
    EXPECT_NE(form_->KeyWarning()->Caption().toStdString().find(KeyFingerprint(publicKey_)),
              std::string::npos);
}

TEST(UpdaterStyle, TheFirstArgumentPicksTheLook) {
    const struct {
        QStringList arguments;
        TCoHStyle style;
    } cases[] = {
        {{"Updater"}, clCoH},
        {{"Updater", "CoH"}, clCoH},
        {{"Updater", "CoV"}, clCoV},
        {{"Updater", "CoX"}, clCoX},
        {{"Updater", "cov"}, clCoH},
        {{"Updater", "CoS"}, clCoH},
        {{"Updater", "CoV", "x"}, clCoV},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdaterStyleArgument(c.arguments), c.style) << c.arguments.join(' ').toStdString();
}

} // namespace
} // namespace vt
