#include "common/ui/QtHttpClient.h"

#include "support/TempDir.h"
#include "support/ui/QtTestApp.h"
#include "support/ui/TestHttpServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace vt {
namespace {

class QtHttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::TestApp();
        std::ofstream(folder_ / "five.bin", std::ios::binary) << body_;
        ASSERT_TRUE(server_.Start());
    }

    struct Result {
        std::vector<std::string> pieces;
        std::optional<HttpOutcome> outcome;
        int doneCalls = 0;
        std::string Body() const {
            std::string all;
            for (const auto& p : pieces) all += p;
            return all;
        }
    };

    // Fetches name and runs the event loop until the transfer is done.
    Result Fetch(const std::string& name, HttpOptions options = {},
                 std::function<bool(const std::string&)> keepGoing = nullptr) {
        return Fetch(server_.BaseUrl().toStdString(), name, options, std::move(keepGoing));
    }
    Result Fetch(const std::string& base, const std::string& name, HttpOptions options = {},
                 std::function<bool(const std::string&)> keepGoing = nullptr) {
        Result r;
        QEventLoop loop;
        auto transfer = client_.Get(
            base + name, options,
            [&](std::string_view piece) {
                r.pieces.emplace_back(piece);
                return keepGoing ? keepGoing(r.Body()) : true;
            },
            [&](const HttpOutcome& outcome) {
                r.outcome = outcome;
                ++r.doneCalls;
                QTimer::singleShot(0, &loop, &QEventLoop::quit);
            });
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        loop.exec();
        return r;
    }

    test::TempDir temp_;
    std::filesystem::path folder_ = temp_.path();
    std::string body_ = std::string(5000, 'a') + "end";
    test::TestHttpServer server_{QString::fromStdString(folder_.string())};
    QtHttpClient client_;
};

TEST_F(QtHttpClientTest, DeliversTheBodyInPiecesAndTheStatus) {
    const auto r = Fetch("five.bin");
    ASSERT_TRUE(r.outcome);
    EXPECT_TRUE(r.outcome->Finished);
    EXPECT_EQ(r.outcome->Status, 200);
    EXPECT_EQ(r.Body(), body_);
    for (const auto& p : r.pieces) EXPECT_LE(p.size(), 1024u);
    EXPECT_EQ(r.doneCalls, 1);
}

TEST_F(QtHttpClientTest, ReportsAnErrorPageAsNotFinished) {
    const auto r = Fetch("missing.bin");
    ASSERT_TRUE(r.outcome);
    EXPECT_EQ(r.outcome->Status, 404);
    EXPECT_FALSE(r.outcome->Finished);
}

TEST_F(QtHttpClientTest, FollowsOnlyRedirectsToAllowedAddresses) {
    server_.SetRedirect("here", server_.BaseUrl() + "five.bin");
    server_.SetRedirect("away", "http://updates.example.invalid/five.bin");
    const auto here = Fetch("here");
    ASSERT_TRUE(here.outcome);
    EXPECT_TRUE(here.outcome->Finished);
    EXPECT_EQ(here.Body(), body_);

    const auto away = Fetch("away");
    ASSERT_TRUE(away.outcome);
    EXPECT_FALSE(away.outcome->Finished);
    EXPECT_TRUE(away.Body().empty());
}

TEST_F(QtHttpClientTest, AStalledTransferTimesOut) {
    server_.HoldAfter("five.bin", 100);
    const auto r = Fetch("five.bin", HttpOptions{300, 1024});
    ASSERT_TRUE(r.outcome);
    EXPECT_FALSE(r.outcome->Finished);
    EXPECT_EQ(r.Body(), body_.substr(0, 100));
    server_.Release();
}

TEST_F(QtHttpClientTest, ATricklingTransferEndsAtItsDeadline) {
    // A byte every 50 ms never looks idle for 300 ms; the body would take minutes.
    server_.Trickle("five.bin", 50);
    QElapsedTimer clock;
    clock.start();
    const auto r = Fetch("five.bin", HttpOptions{300, 1024, 1000});
    ASSERT_TRUE(r.outcome);
    EXPECT_FALSE(r.outcome->Finished);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_GT(r.Body().size(), 2u);
    EXPECT_LT(r.Body().size(), 100u);
}

TEST_F(QtHttpClientTest, APieceHandlerCanStopTheTransfer) {
    const auto r = Fetch("five.bin", HttpOptions{10000, 1000},
                         [](const std::string& body) { return body.size() < 2000; });
    ASSERT_TRUE(r.outcome);
    EXPECT_FALSE(r.outcome->Finished);
    EXPECT_EQ(r.Body().size(), 2000u);
    EXPECT_EQ(r.doneCalls, 1);
}

TEST_F(QtHttpClientTest, TheDoneHandlerMayDestroyTheTransfer) {
    QEventLoop loop;
    std::unique_ptr<HttpTransfer> transfer;
    bool done = false;
    transfer = client_.Get(
        server_.BaseUrl().toStdString() + "five.bin", {}, [](std::string_view) { return true; },
        [&](const HttpOutcome&) {
            transfer.reset();
            done = true;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(done);
    EXPECT_EQ(transfer, nullptr);
}

// A certificate authority of the test's own, made with openssl, and a
// certificate for 127.0.0.1 it signed. The client trusts the authority for the
// rest of the process.
class LocalTls {
  public:
    explicit LocalTls(const std::filesystem::path& folder) {
        const QString dir = QString::fromStdString(folder.string());
        std::ofstream(folder / "server.ext") << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n";
        const QList<QStringList> steps{
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
             "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Veltrane test authority", "-addext",
             "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"},
            {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
             "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"},
            {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
             "-out", "server.pem", "-days", "2", "-extfile", "server.ext"},
        };
        for (const QStringList& step : steps) {
            QProcess openssl;
            openssl.setWorkingDirectory(dir);
            openssl.start(QStringLiteral("openssl"), step);
            if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
                ADD_FAILURE() << "openssl " << step.join(' ').toStdString() << ": "
                              << openssl.readAllStandardError().toStdString();
                return;
            }
        }
        QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        trusted.addCaCertificates(dir + "/ca.pem");
        QSslConfiguration::setDefaultConfiguration(trusted);

        server_ = QSslConfiguration::defaultConfiguration();
        const auto chain = QSslCertificate::fromPath(dir + "/server.pem");
        if (!chain.isEmpty()) server_.setLocalCertificate(chain.first());
        QFile key(dir + "/server.key");
        if (key.open(QIODevice::ReadOnly)) server_.setPrivateKey(QSslKey(&key, QSsl::Ec));
        ready_ = !chain.isEmpty() && !server_.privateKey().isNull();
    }
    bool Ready() const { return ready_; }
    const QSslConfiguration& Server() const { return server_; }

  private:
    QSslConfiguration server_;
    bool ready_ = false;
};

TEST_F(QtHttpClientTest, NeverFollowsARedirectFromHttpsToPlainHttp) {
    const LocalTls tls(folder_);
    ASSERT_TRUE(tls.Ready());
    test::TestHttpServer secure(QString::fromStdString(folder_.string()));
    ASSERT_TRUE(secure.StartTls(tls.Server()));
    secure.SetRedirect("onward", secure.BaseUrl() + "five.bin");
    secure.SetRedirect("down", server_.BaseUrl() + "five.bin");

    // The secure server itself and a redirect that stays on https work ...
    for (const char* name : {"five.bin", "onward"}) {
        const auto r = Fetch(secure.BaseUrl().toStdString(), name);
        ASSERT_TRUE(r.outcome) << name;
        EXPECT_TRUE(r.outcome->Finished) << name;
        EXPECT_EQ(r.Body(), body_) << name;
    }
    // ... one down to plain http, even on this machine, is refused unasked.
    const auto down = Fetch(secure.BaseUrl().toStdString(), "down");
    ASSERT_TRUE(down.outcome);
    EXPECT_FALSE(down.outcome->Finished);
    EXPECT_TRUE(down.Body().empty());
    EXPECT_TRUE(server_.requests.isEmpty());
}

} // namespace
} // namespace vt
