#include "updater/UpdateCheck.h"

#include "common/ProgramVersion.h"
#include "updater/UpdateCrypto.h"
#include "updater/UpdateDescription.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

namespace vt {
namespace {

TEST(CheckVersion, OffersAnyOtherVersionAnnouncedInTheExpectedForm) {
    struct Case {
        std::string response;
        bool offer;
        std::string versionText;
    };
    const std::vector<Case> cases{
        {"Version=4.3.0", false, "4.3.0"},
        {"Version=4.4.0", true, "4.4.0"},
        {"Version=4.2.9", true, "4.2.9"},                  // older counts too
        {"Version=4.3.0\r\n", true, "4.3.0\r\n"},          // anything after it counts
        {"Version=4.3.0.1.2.3.4.5.6", true, "4.3.0.1.2."}, // characters 9 to 18
        {"Version=", true, ""},
        {"version=4.4.0", false, "4.4.0"}, // exact match of the first eight
        {"<html>404</html>", false, "4</html>"},
        {"", false, ""},
        {"Vers", false, ""},
    };
    for (const auto& c : cases) {
        const auto result = EvaluateVersionResponse(c.response);
        EXPECT_EQ(result.Offer, c.offer) << c.response;
        EXPECT_EQ(result.VersionText, c.versionText) << c.response;
    }
}

TEST(CheckVersion, AsksQuestionOnlyForAnOffer) {
    EXPECT_EQ(UpdateOfferQuestion(EvaluateVersionResponse("Version=4.4.0")),
              "Version 4.4.0 is now available, close and launch updater");
    EXPECT_FALSE(UpdateOfferQuestion(EvaluateVersionResponse("Version=4.3.0")));
}

TEST(CheckVersion, RunsOncePerStart) {
    bool pending = true;
    EXPECT_TRUE(TakePendingUpdateCheck(pending));
    EXPECT_FALSE(TakePendingUpdateCheck(pending));
    EXPECT_FALSE(pending);
}

TEST(CheckVersion, LaunchesTheUpdaterBesideTheProgramAndClosesWithoutAsking) {
    const auto launch = PlanUpdaterLaunch("/opt/veltrane");
    EXPECT_EQ(launch.Program.parent_path(), std::filesystem::path("/opt/veltrane"));
    EXPECT_EQ(launch.Program.stem(), "Updater");
    EXPECT_TRUE(launch.SkipCloseQuestion);
    EXPECT_TRUE(launch.CloseMainWindow);
}

// A web site in memory answering through queued callbacks.
class FakeSite : public HttpClient {
  public:
    struct Answer {
        int status = 200;
        std::string body;
        bool broken = false;
    };
    std::map<std::string, Answer> answers;
    std::vector<std::string> requests;
    std::vector<HttpOptions> options;
    std::deque<std::function<void()>> queue;
    std::size_t delivered = 0;

    void RunAll() {
        while (!queue.empty()) {
            auto task = std::move(queue.front());
            queue.pop_front();
            task();
        }
    }

    std::unique_ptr<HttpTransfer> Get(const std::string& url, const HttpOptions& o, PieceHandler onPiece,
                                      DoneHandler onDone) override {
        requests.push_back(url);
        options.push_back(o);
        const Answer answer = answers.count(url) ? answers[url] : Answer{404, "missing", false};
        queue.push_back([this, answer, o, onPiece, onDone] {
            for (std::size_t at = 0; at < answer.body.size(); at += o.PieceSize) {
                const auto piece = std::string_view(answer.body).substr(at, o.PieceSize);
                delivered += piece.size();
                if (!onPiece(piece)) return onDone({false, answer.status});
            }
            onDone({!answer.broken, answer.status});
        });
        return std::make_unique<Transfer>();
    }

  private:
    struct Transfer : HttpTransfer {
        void Abort() override {}
    };
};

class VersionCheckRun : public ::testing::Test {
  public:
    // version.dat and a signed description of that version at that sequence.
    void Announce(const std::string& version, std::int64_t sequence) {
        site_.answers[base_ + "version.dat"] = {200, "Version=" + version, false};
        const std::string text = UpdateDescriptionText({version, sequence, {}});
        site_.answers[base_ + "updater.cohini"] = {200, text, false};
        site_.answers[base_ + "updater.cohini.sig"] = {200, SignUpdateDescription(text, key_.Secret), false};
    }

    std::optional<VersionCheckResult> Run(const InstalledUpdate& installed = {"4.3.0", ReleaseSequence, ""}) {
        VersionCheck check;
        std::optional<VersionCheckResult> result;
        check.Start(site_, {base_, key_.PublicKeyHex}, installed,
                    [&](const VersionCheckResult& r) { result = r; });
        site_.RunAll();
        EXPECT_FALSE(check.Running());
        return result;
    }

    std::string base_ = "https://h/u/";
    PublisherKeyPair key_ = GeneratePublisherKeyPair();
    FakeSite site_;
};

TEST_F(VersionCheckRun, ReadsAtMostTwentyCharactersWithShortTimeOutsAndADeadline) {
    Announce("4.4.0", ReleaseSequence + 1);
    site_.answers[base_ + "version.dat"].body = "Version=4.4.0" + std::string(100, ' ');
    const auto result = Run();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->Offer);
    EXPECT_EQ(result->VersionText, "4.4.0     ");
    EXPECT_EQ(site_.requests, (std::vector<std::string>{base_ + "version.dat", base_ + "updater.cohini",
                                                        base_ + "updater.cohini.sig"}));
    ASSERT_EQ(site_.options.size(), 3u);
    EXPECT_EQ(site_.options[0].TimeoutMs, 5000);
    // The three requests share one deadline.
    for (const auto& o : site_.options) {
        EXPECT_GT(o.TotalMs, 0);
        EXPECT_LE(o.TotalMs, VersionCheckTotalMs);
    }
}

TEST_F(VersionCheckRun, DoesNotOfferWhatTheUpdaterWouldRefuse) {
    struct Case {
        const char* what;
        std::function<void(VersionCheckRun&)> arrange;
        InstalledUpdate installed;
    };
    const InstalledUpdate fresh{"4.3.0", ReleaseSequence, ""};
    const std::vector<Case> cases{
        {"an old description on a fresh install", [](auto& t) { t.Announce("4.2.0", ReleaseSequence); },
         fresh},
        {"the same on a record without a sequence",
         [](auto& t) { t.Announce("4.2.0", ReleaseSequence); },
         {"4.3.0", 0, ""}},
        {"below what was installed", [](auto& t) { t.Announce("4.4.0", 6); }, {"4.3.0", 7, ""}},
        {"the installed sequence with other bytes",
         [](auto& t) { t.Announce("4.4.0", 7); },
         {"4.3.0", 7, Sha256Hex("another description")}},
        {"signed by another key",
         [](auto& t) {
             t.Announce("4.4.0", ReleaseSequence + 1);
             t.site_.answers[t.base_ + "updater.cohini.sig"].body = SignUpdateDescription(
                 t.site_.answers[t.base_ + "updater.cohini"].body, GeneratePublisherKeyPair().Secret);
         },
         fresh},
        {"no description",
         [](auto& t) {
             t.Announce("4.4.0", ReleaseSequence + 1);
             t.site_.answers.erase(t.base_ + "updater.cohini");
         },
         fresh},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        site_ = FakeSite{};
        c.arrange(*this);
        const auto result = Run(c.installed);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->Offer);
    }
}

TEST_F(VersionCheckRun, EveryFailureMeansNoOffer) {
    struct Case {
        const char* what;
        std::string base;
        FakeSite::Answer answer;
        std::size_t requests;
    };
    const std::vector<Case> cases{
        {"error page", "https://h/", {404, "Version=4.4.0", false}, 1},
        {"broken connection", "https://h/", {200, "Version=4.4", true}, 1},
        {"plain http elsewhere", "http://h/", {200, "Version=4.4.0", false}, 0},
    };
    for (const auto& c : cases) {
        FakeSite site;
        site.answers["https://h/version.dat"] = c.answer;
        site.answers["http://h/version.dat"] = c.answer;
        VersionCheck check;
        std::optional<VersionCheckResult> result;
        check.Start(site, {c.base, key_.PublicKeyHex}, {}, [&](const VersionCheckResult& r) { result = r; });
        site.RunAll();
        ASSERT_TRUE(result) << c.what;
        EXPECT_FALSE(result->Offer) << c.what;
        EXPECT_EQ(site.requests.size(), c.requests) << c.what;
    }
}

} // namespace
} // namespace vt
