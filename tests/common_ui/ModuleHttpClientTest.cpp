#include "common/ui/ModuleHttpClient.h"

#include "common/ui/ProgramModule.h"
#include "support/TempDir.h"
#include "support/ui/QtTestApp.h"
#include "support/ui/TestHttpServer.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace vt {
namespace {

struct Fetched {
    std::string body;
    std::optional<HttpOutcome> outcome;
    int doneCalls = 0;
};

// Starts a GET and runs the event loop until it is done (or for long enough
// to see a second done call).
Fetched Fetch(HttpClient& client, const std::string& url) {
    Fetched r;
    QEventLoop loop;
    auto transfer = client.Get(
        url, {},
        [&](std::string_view piece) {
            r.body += piece;
            return true;
        },
        [&](const HttpOutcome& outcome) {
            r.outcome = outcome;
            ++r.doneCalls;
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
        });
    EXPECT_EQ(r.doneCalls, 0) << "done ran inside Get";
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    return r;
}

// The module the program loads, from the build's program folder.
TEST(ModuleHttpClient, FetchesThroughTheProgramsNetworkModule) {
    test::TestApp();
    test::TempDir temp;
    std::ofstream(temp.path() / "version.txt") << "4.3.0";
    test::TestHttpServer server(QString::fromStdString(temp.path().string()));
    ASSERT_TRUE(server.Start());
    EXPECT_EQ(ProgramModuleFile(NetworkModule), QStringLiteral(VELTRANE_BIN_DIR "/veltrane-network.so"));
    ModuleHttpClient client;
    const Fetched r = Fetch(client, server.BaseUrl().toStdString() + "version.txt");
    EXPECT_TRUE(client.LoadError().isEmpty()) << client.LoadError().toStdString();
    ASSERT_TRUE(r.outcome);
    EXPECT_TRUE(r.outcome->Finished);
    EXPECT_EQ(r.outcome->Status, 200);
    EXPECT_EQ(r.body, "4.3.0");
}

// Without its module every transfer fails as one that got no response: once,
// from the event loop or from Abort, never after the transfer is gone.
TEST(ModuleHttpClient, WithoutTheModuleEveryTransferFailsOnce) {
    test::TestApp();
    test::TempDir temp;
    ModuleHttpClient client(QString::fromStdString((temp.path() / "veltrane-network.so").string()));
    const Fetched r = Fetch(client, "https://updates.example.org/version.txt");
    ASSERT_TRUE(r.outcome);
    EXPECT_FALSE(r.outcome->Finished);
    EXPECT_EQ(r.outcome->Status, -1);
    EXPECT_EQ(r.doneCalls, 1);
    EXPECT_NE(client.LoadError().indexOf(QStringLiteral("veltrane-network.so")), -1)
        << client.LoadError().toStdString();

    int done = 0;
    auto aborted =
        client.Get("https://updates.example.org/a", {}, nullptr, [&](const HttpOutcome&) { ++done; });
    aborted->Abort();
    EXPECT_EQ(done, 1);
    auto dropped =
        client.Get("https://updates.example.org/b", {}, nullptr, [&](const HttpOutcome&) { ++done; });
    dropped.reset();
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(done, 1);
}

// A file that is not a module of the program is refused with the reason.
TEST(ProgramModule, AFileWithoutTheEntryIsRefused) {
    test::TestApp();
    QString error;
    EXPECT_EQ(ProgramModuleEntry(ProgramModuleFile(NetworkModule), "NoSuchEntry", error), nullptr);
    EXPECT_NE(error.indexOf(QStringLiteral("NoSuchEntry")), -1) << error.toStdString();
    test::TempDir temp;
    std::ofstream(temp.path() / "broken.so") << "not a module";
    error.clear();
    EXPECT_EQ(ProgramModuleEntry(QString::fromStdString((temp.path() / "broken.so").string()),
                                 NetworkModuleEntry, error),
              nullptr);
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace vt
