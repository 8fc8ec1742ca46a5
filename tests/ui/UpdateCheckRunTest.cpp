#include "MainFormFixture.h"

#include "common/HttpClient.h"
#include "common/ProgramVersion.h"
#include "common/ui/QtHttpClient.h"
#include "support/RunCli.h"
#include "support/ui/TestHttpServer.h"
#include "updater/UpdateCrypto.h"
#include "updater/UpdateDescription.h"
#include "updater/ui/UpdateCheckRun.h"

#include <QPointer>
#include <QTimer>

#include <fstream>
#include <map>

namespace vt::test {
namespace {

// A web site announcing a version with a signed description of it, answering
// from the event loop.
class CannedHttp : public HttpClient {
  public:
    PublisherKeyPair Key = GeneratePublisherKeyPair();
    std::map<std::string, std::string> Files; // by name; others answer 404
    std::vector<std::string> Urls;

    void Announce(const std::string& versionFile, const std::string& version,
                  std::int64_t sequence = ReleaseSequence + 1) {
        const std::string description = UpdateDescriptionText({version, sequence, {}});
        Files = {{"version.dat", versionFile},
                 {"updater.cohini", description},
                 {"updater.cohini.sig", SignUpdateDescription(description, Key.Secret)}};
    }
    UpdateSource Source(const std::string& base) const { return {base, Key.PublicKeyHex}; }

    struct Transfer : HttpTransfer {
        QObject Guard;
        void Abort() override {}
    };

    std::unique_ptr<HttpTransfer> Get(const std::string& url, const HttpOptions&, PieceHandler onPiece,
                                      DoneHandler onDone) override {
        Urls.push_back(url);
        auto transfer = std::make_unique<Transfer>();
        const auto file = Files.find(url.substr(url.rfind('/') + 1));
        const bool found = file != Files.end();
        const std::string body = found ? file->second : "not here";
        QTimer::singleShot(0, &transfer->Guard, [onPiece, onDone, body, found] {
            onPiece(body);
            onDone({true, found ? 200 : 404});
        });
        return transfer;
    }
};

// An updater that only notes how it was started: its argument count and folder.
void PlantUpdater(const std::filesystem::path& folder) {
    std::ofstream(folder / "Updater")
        << "#!/bin/sh\necho \"$# $PWD\" > \"" << (folder / "started").string() << "\"\n";
    std::filesystem::permissions(folder / "Updater", std::filesystem::perms::owner_all);
}

TEST(UpdateCheckRun, OffersTheUpdaterOnlyForAnotherVersion) {
    TestApplication();
    const test::TempDir temp;
    const std::filesystem::path& folder = temp.path();
    PlantUpdater(folder);
    struct Case {
        const char* body;
        std::int64_t sequence; // of the description served with it
        const char* question;  // empty: no offer
        bool agree;
        bool closes;
    } cases[] = {
        {"Version=4.3.0", ReleaseSequence + 1, "", true, false},
        {"Version=4.4.0", ReleaseSequence + 1, "Version 4.4.0 is now available, close and launch updater",
         true, true},
        {"Version=4.2.9", ReleaseSequence + 1, "Version 4.2.9 is now available, close and launch updater",
         false, false},
        {"version=9.9.9", ReleaseSequence + 1, "", true, false},
        // An old description the updater would refuse as a rollback.
        {"Version=4.2.0", ReleaseSequence, "", true, false},
    };
    for (const Case& c : cases) {
        CannedHttp http;
        http.Announce(c.body, std::string(c.body).substr(8), c.sequence);
        std::vector<QString> shown, asked;
        const bool closes = RunUpdateCheck(
            http, http.Source("http://127.0.0.1:9/update/"), folder,
            [&](const QString& text, const std::function<bool()>& task) {
                shown.push_back(text);
                return task();
            },
            [&](const QString& question) {
                asked.push_back(question);
                return c.agree;
            },
            [](const QString& notice) { ADD_FAILURE() << notice.toStdString(); });
        EXPECT_EQ(closes, c.closes) << c.body;
        EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("Checking for updates")});
        EXPECT_EQ(http.Urls.at(0), "http://127.0.0.1:9/update/version.dat");
        EXPECT_EQ(asked.empty() ? QString() : asked[0], QString::fromLatin1(c.question)) << c.body;
    }
}

TEST(UpdateCheckRun, RefusedAddressAsksNothing) {
    TestApplication();
    CannedHttp http;
    http.Announce("Version=5.0.0", "5.0.0");
    bool asked = false;
    EXPECT_FALSE(RunUpdateCheck(
        http, http.Source("http://example.org/"), std::filesystem::temp_directory_path(),
        [](const QString&, const std::function<bool()>& task) { return task(); },
        [&](const QString&) { return asked = true; }, [&](const QString&) { asked = true; }));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(http.Urls.empty());
}

// The updater must be there and the folder writable, or the user is told what
// to do instead; the program then goes on.
TEST(UpdateCheckRun, TellsWhyNoUpdaterCanBeStarted) {
    TestApplication();
    const test::TempDir temp;
    std::filesystem::create_directories(temp.path() / "empty");
    struct Case {
        std::filesystem::path folder;
        bool asks;
        const char* notice;
    } cases[] = {
        {temp.path() / "empty", true, "The updater "},
        // As root every folder that exists can be written; one that does not
        // exist cannot.
        {temp.path() / "gone", false,
         "Version 4.4.0 is now available, but the program folder cannot be written"},
    };
    for (const Case& c : cases) {
        CannedHttp http;
        http.Announce("Version=4.4.0", "4.4.0");
        bool asked = false;
        std::vector<std::string> notices;
        EXPECT_FALSE(RunUpdateCheck(
            http, http.Source("http://127.0.0.1:9/"), c.folder,
            [](const QString&, const std::function<bool()>& task) { return task(); },
            [&](const QString&) { return asked = true; },
            [&](const QString& notice) { notices.push_back(notice.toStdString()); }));
        EXPECT_EQ(asked, c.asks) << c.folder;
        ASSERT_EQ(notices.size(), 1u) << c.folder;
        EXPECT_EQ(notices[0].rfind(c.notice, 0), 0u) << notices[0];
    }
}

using StartupUpdateCheckTest = MainFormTest;

// The real request to a web site on this machine that holds an update made
// with veltrane-cli.
TEST_F(StartupUpdateCheckTest, YesClosesWithoutTheCloseQuestionAndWritesThePreferences) {
    const CliRun keygen = RunCli(*temp, {"keygen", "--out", (folder / "publisher.key").string()});
    ASSERT_EQ(keygen.exitCode, 0);
    std::ofstream(folder / "new.txt") << "new";
    const CliRun publish =
        RunCli(*temp, {"publish-update", "--version", "4.4.0", "--key", (folder / "publisher.key").string(),
                       "--out", (folder / "site").string(), (folder / "new.txt").string()});
    ASSERT_EQ(publish.exitCode, 0) << publish.err;
    TestHttpServer site(QString::fromStdString((folder / "site").string()));
    ASSERT_TRUE(site.Start());
    std::ofstream(folder / "System.cohini") << "[Comparison]\nUpdate Check=1\n";
    std::ofstream(folder / "update.cohini")
        << "[Update]\nURL=" << site.BaseUrl().toStdString() << "\nPublic Key=" << keygen.out;
    PlantUpdater(folder);
    QtHttpClient http;
    TMainForm& window = Start(&http);
    window.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return !window.isVisible(); }, std::chrono::seconds(10)));
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Checking for updates",
                                        "Version 4.4.0 is now available, close and launch updater"}));
    EXPECT_TRUE(std::filesystem::exists(folder / "System.cohini"));
    // The signed description is read as the updater will; later activations check nothing.
    EXPECT_EQ(site.requests, (QStringList{"version.dat", "updater.cohini", "updater.cohini.sig"}));
    // Started from the program folder, without arguments.
    std::string started;
    ASSERT_TRUE(WaitFor([&] {
        std::ifstream in(folder / "started");
        std::getline(in, started);
        return !started.empty();
    }));
    EXPECT_EQ(started, "0 " + folder.string());
}

} // namespace
} // namespace vt::test
