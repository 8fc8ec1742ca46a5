#include "updater/UpdateProcedure.h"

#include "UpdaterFakes.h"
#include "common/IniFile.h"
#include "common/ProgramVersion.h"
#include "support/FileText.h"
#include "support/TempDir.h"
#include "updater/UpdateCrypto.h"
#include "updater/UpdateDescription.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vt {
namespace {

using test::FakeResponse;
using test::ReadText;
using test::WriteText;

// A sequence above the one this program was built with.
constexpr std::int64_t Newer = ReleaseSequence + 1;

struct SiteFile {
    std::string name;
    std::string content;
};

class UpdateProcedureTest : public ::testing::Test {
  public:
    void SetUp() override { Reset(); }

    // A fresh program folder with nothing else, installed version 1.0.
    void Reset() {
        procedure_.reset();
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(program_);
        base_ = "https://updates.test/";
        site_.responses.clear();
        site_.requests.clear();
        disk_ = test::FaultyDisk{};
        versions_ = test::FakeVersionStore{};
        versions_.record.Version = "1.0";
        running_.running = false;
    }

    UpdateProcedure& Procedure() {
        if (!procedure_) {
            procedure_ = std::make_unique<UpdateProcedure>(
                UpdaterEnvironment{site_, disk_, versions_, running_, loop_}, program_,
                UpdateSource{base_, key_.PublicKeyHex});
        }
        return *procedure_;
    }

    // Offers the files as an update; archives hold the plain bytes (the fake
    // disk decompresses by copying).
    UpdateDescription Offer(const std::string& version, const std::vector<SiteFile>& files,
                            std::int64_t sequence = Newer) {
        UpdateDescription description{version, sequence, {}};
        for (const auto& f : files) {
            description.Entries.push_back({f.name, f.name + ".cmp", std::to_string(f.content.size()),
                                           Sha256Hex(f.content),
                                           static_cast<std::int64_t>(f.content.size())});
            Serve(f.name + ".cmp", f.content);
        }
        OfferText(UpdateDescriptionText(description));
        return description;
    }

    void OfferText(const std::string& text) {
        Serve("updater.cohini", text);
        Serve("updater.cohini.sig", SignUpdateDescription(text, key_.Secret));
    }

    void Serve(const std::string& name, const std::string& body, int status = 200) {
        site_.responses[base_ + name] = FakeResponse{status, body, false};
    }

    int RequestsFor(const std::string& name) const {
        return static_cast<int>(std::count(site_.requests.begin(), site_.requests.end(), base_ + name));
    }

    void Check() {
        Procedure().CheckForUpdate();
        loop_.RunUntilIdle();
    }
    void Run() {
        Procedure().RunUpdate();
        loop_.RunUntilIdle();
    }
    void CheckAndRun() {
        Check();
        Run();
    }

    const StageRow& Row(int row) { return Procedure().View().Rows[row]; }

    static std::string MarkOf(const std::filesystem::path& folder) {
        IniFile mark;
        mark.Load(folder / "current.cohini");
        return mark.ReadString("Header", "Version", "");
    }

    void ExpectFailedRow(int row, const std::string& text) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(Row(row).Detail, text);
        EXPECT_TRUE(Row(row).Failed);
        EXPECT_EQ(Row(row).Result, StageResult::Cross);
        for (int later = row + 1; later <= StageCount; ++later) {
            EXPECT_EQ(Row(later).Detail, "") << "row " << later;
            EXPECT_EQ(Row(later).Result, StageResult::Hidden) << "row " << later;
        }
        const auto& view = Procedure().View();
        EXPECT_TRUE(view.RetryVisible);
        EXPECT_FALSE(view.ActionVisible);
        EXPECT_EQ(view.CancelLeft, CancelBesideOther);
        EXPECT_FALSE(view.Busy);
    }

    test::TempDir temp_;
    std::filesystem::path root_ = temp_.path();
    std::filesystem::path program_ = root_ / "Program";
    std::string base_ = "https://updates.test/";
    PublisherKeyPair key_ = GeneratePublisherKeyPair();
    test::FakeLoop loop_;
    test::FakeWebSite site_{loop_};
    test::FaultyDisk disk_;
    test::FakeVersionStore versions_;
    test::FakeProgram running_;
    std::unique_ptr<UpdateProcedure> procedure_;
};

TEST_F(UpdateProcedureTest, UpdatesFromScratch) {
    WriteText(program_ / "veltrane", "old program");
    ::chmod((program_ / "veltrane").c_str(), 0755);
    Offer("2.0", {{"veltrane", "new program"}, {"Help.html", "new help"}});

    Check();
    EXPECT_EQ(Row(1).Detail, "Update version 2.0 found");
    EXPECT_EQ(Row(1).Result, StageResult::Tick);
    EXPECT_TRUE(Procedure().View().ActionVisible);
    EXPECT_EQ(Procedure().View().ActionCaption, "Update");
    EXPECT_EQ(Procedure().View().CancelLeft, CancelBesideOther);
    EXPECT_FALSE(Procedure().Busy());

    Run();
    EXPECT_EQ(Row(2).Detail, "Backup complete");
    EXPECT_EQ(Row(3).Detail, "Download complete");
    EXPECT_EQ(Row(3).Heading, "Decompressing update (2 of 2)");
    EXPECT_EQ(Row(4).Detail, "Update complete");
    for (int row = 1; row <= StageCount; ++row) EXPECT_EQ(Row(row).Result, StageResult::Tick) << row;
    const auto& view = Procedure().View();
    EXPECT_FALSE(view.ActionVisible || view.RetryVisible || view.Busy);
    EXPECT_EQ(view.CancelLeft, CancelAlone);

    EXPECT_EQ(ReadText(program_ / "veltrane"), "new program");
    EXPECT_EQ(ReadText(program_ / "Help.html"), "new help");
    struct stat st {};
    ASSERT_EQ(::stat((program_ / "veltrane").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u); // an updated executable stays executable
    // The backup holds what was installed; a file that was not there is not faked.
    EXPECT_EQ(ReadText(program_ / "Backup" / "veltrane"), "old program");
    EXPECT_FALSE(std::filesystem::exists(program_ / "Backup" / "Help.html"));
    EXPECT_EQ(MarkOf(program_ / "Backup"), "1.0");
    EXPECT_EQ(MarkOf(program_ / "Update"), "2.0");
    EXPECT_FALSE(std::filesystem::exists(program_ / "Update" / "veltrane.cmp"));
    EXPECT_EQ(versions_.record.Version, "2.0");
}

TEST_F(UpdateProcedureTest, RepairWithBothMarksPresentReappliesFromTheUpdateFolder) {
    versions_.record.Version = "2.0";
    Offer("2.0", {{"veltrane", "new program"}});
    CheckAndRun();
    ASSERT_EQ(Row(4).Detail, "Update complete");
    WriteText(program_ / "veltrane", "damaged");
    site_.requests.clear();

    Check();
    EXPECT_EQ(Row(1).Detail, "Current version is up to date");
    EXPECT_EQ(Procedure().View().ActionCaption, "Repair");
    Run();
    EXPECT_EQ(Row(2).Detail, "Backup already present");
    EXPECT_EQ(Row(3).Detail, "Download already present");
    EXPECT_EQ(Row(4).Detail, "Update complete");
    EXPECT_EQ(RequestsFor("veltrane.cmp"), 0);
    EXPECT_EQ(ReadText(program_ / "veltrane"), "new program");
}

TEST_F(UpdateProcedureTest, SecondRunAfterAFailedApplyGoesStraightToApplying) {
    WriteText(program_ / "veltrane", "old program");
    Offer("2.0", {{"veltrane", "new program"}});
    running_.running = true;
    CheckAndRun();
    ExpectFailedRow(4, "Close comparison application and retry");
    EXPECT_EQ(ReadText(program_ / "veltrane"), "old program"); // refused before touching any file

    running_.running = false;
    Check(); // Retry
    EXPECT_EQ(Procedure().View().ActionCaption, "Update");
    Run();
    EXPECT_EQ(Row(2).Detail, "Backup already present");
    EXPECT_EQ(Row(3).Detail, "Download already present");
    EXPECT_EQ(Row(4).Detail, "Update complete");
    EXPECT_EQ(RequestsFor("veltrane.cmp"), 1);
    EXPECT_EQ(ReadText(program_ / "Backup" / "veltrane"), "old program");
    EXPECT_EQ(ReadText(program_ / "veltrane"), "new program");
}

TEST_F(UpdateProcedureTest, CheckFailuresEndRowOne) {
    struct Case {
        const char* what;
        std::function<void(UpdateProcedureTest&)> arrange;
        const char* text;
    };
    const auto signedBy = [](UpdateProcedureTest& t, const std::string& text) { t.OfferText(text); };
    const std::string goodHash(64, 'a');
    const std::vector<Case> cases{
        {"install record unreadable", [](auto& t) { t.versions_.readFails = true; },
         "Unable to read version from registry"},
        {"update folder", [](auto& t) { t.disk_.failCreateFolder.insert("Update"); },
         "Unable to create update directory"},
        {"description missing", [](auto&) {}, "Unable to access update information"},
        {"plain http to another machine",
         [](auto& t) {
             t.base_ = "http://updates.test/";
             t.Offer("2.0", {});
         },
         "Unable to access update information"},
        {"description cut off",
         [](auto& t) {
             t.Offer("2.0", {});
             t.site_.responses[t.base_ + "updater.cohini"].transportError = true;
         },
         "Unable to access update information"},
        {"description too large", [](auto& t) { t.OfferText(std::string((1 << 20) + 1, ';')); },
         "Unable to access update information"},
        {"signature missing",
         [](auto& t) {
             t.Offer("2.0", {});
             t.site_.responses.erase(t.base_ + "updater.cohini.sig");
         },
         "Error reading update information"},
        {"signed by someone else",
         [](auto& t) {
             t.Offer("2.0", {});
             const auto other = GeneratePublisherKeyPair();
             t.Serve("updater.cohini.sig",
                     SignUpdateDescription(t.site_.responses[t.base_ + "updater.cohini"].body, other.Secret));
         },
         "Error reading update information"},
        {"signed by the publisher, but not as a description",
         [](auto& t) {
             t.Offer("2.0", {});
             t.Serve("updater.cohini.sig",
                     SignDetached(t.site_.responses[t.base_ + "updater.cohini"].body, t.key_.Secret));
         },
         "Error reading update information"},
        {"older than the one installed",
         [](auto& t) {
             t.versions_.record.Sequence = 5;
             t.Offer("2.0", {}, 4);
         },
         "Error reading update information"},
        {"altered after signing",
         [](auto& t) {
             t.Offer("2.0", {{"veltrane", "x"}});
             t.site_.responses[t.base_ + "updater.cohini"].body += "\n";
         },
         "Error reading update information"},
        {"empty version", [=](auto& t) { signedBy(t, "[Header]\nVersion=\nSequence=2\nFileCount=0\n"); },
         "Error reading update information"},
        {"name climbing out",
         [=](auto& t) {
             signedBy(t, "[Header]\nVersion=2.0\nSequence=2\nFileCount=1\n[Files]\n1=../x,x.cmp,5," +
                             goodHash + ",5\n");
         },
         "Error reading update information"},
        {"archive in a folder",
         [=](auto& t) {
             signedBy(t, "[Header]\nVersion=2.0\nSequence=2\nFileCount=1\n[Files]\n1=x,sub/x.cmp,5," +
                             goodHash + ",5\n");
         },
         "Error reading update information"},
        {"an entry named like a file of the programs",
         [=](auto& t) {
             signedBy(t,
                      "[Header]\nVersion=2.0\nSequence=2\nFileCount=1\n[Files]\n1=Install.cohini,x.cmp,5," +
                          goodHash + ",5\n");
         },
         "Error reading update information"},
        {"an archive named like a file of the updater",
         [=](auto& t) {
             signedBy(t, "[Header]\nVersion=2.0\nSequence=2\nFileCount=1\n[Files]\n1=x,current.cohini,5," +
                             goodHash + ",5\n");
         },
         "Error reading update information"},
        {"entry without hash",
         [=](auto& t) {
             signedBy(t, "[Header]\nVersion=2.0\nSequence=2\nFileCount=1\n[Files]\n1=x,x.cmp,5,,5\n");
         },
         "Error reading update information"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        c.arrange(*this);
        Check();
        ExpectFailedRow(1, c.text);
    }
}

TEST_F(UpdateProcedureTest, RunFailuresStopAtTheirRow) {
    struct Case {
        const char* what;
        std::function<void(UpdateProcedureTest&)> arrange;
        int row;
        const char* text;
    };
    const std::vector<Case> cases{
        {"backup folder", [](auto& t) { t.disk_.failCreateFolder.insert("Backup"); }, 2,
         "Unable to create backup directory"},
        {"backup copy", [](auto& t) { t.disk_.failCopyTo.insert("veltrane"); }, 2, "veltrane... failed!"},
        {"backup mark", [](auto& t) { t.disk_.failMarkWrites.insert("Backup"); }, 2,
         "current.cohini... failed!"},
        {"error page for an archive", [](auto& t) { t.Serve("Help.html.cmp", "<html>gone</html>", 404); }, 3,
         "Help.html... failed!"},
        {"archive cut off",
         [](auto& t) { t.site_.responses[t.base_ + "Help.html.cmp"].transportError = true; }, 3,
         "Help.html... failed!"},
        {"archive beyond its declared size", [](auto& t) { t.Serve("Help.html.cmp", "new help and more"); },
         3, "Help.html... failed!"},
        {"decompression", [](auto& t) { t.disk_.failDecompress.insert("Help.html.cmp"); }, 3,
         "Help.html... failed!"},
        {"content not the one described", [](auto& t) { t.Serve("Help.html.cmp", "bad help"); }, 3,
         "Help.html... failed!"},
        {"update mark", [](auto& t) { t.disk_.failMarkWrites.insert("Update"); }, 3,
         "current.cohini... failed!"},
        {"main program running", [](auto& t) { t.running_.running = true; }, 4,
         "Close comparison application and retry"},
        {"replacing a file", [](auto& t) { t.disk_.failReplace.insert("Help.html"); }, 4,
         "Help.html... failed!"},
        {"install record", [](auto& t) { t.versions_.writeFails = true; }, 4,
         "Unable to update version in registry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        WriteText(program_ / "veltrane", "old program");
        Offer("2.0", {{"veltrane", "new program"}, {"Help.html", "new help"}});
        c.arrange(*this);
        CheckAndRun();
        ExpectFailedRow(c.row, c.text);
        if (c.row < 4) {
            EXPECT_EQ(ReadText(program_ / "veltrane"), "old program");
        }
        if (c.row == 3 && std::string(c.text) == "Help.html... failed!") {
            // A failed entry leaves no decompressed file to apply later.
            EXPECT_FALSE(std::filesystem::exists(program_ / "Update" / "Help.html"));
        }
    }
}

TEST_F(UpdateProcedureTest, ASizeThatIsNotAPositiveNumberFailsThatEntryWithoutDownloading) {
    for (const char* size : {"", "0", "-5", "12x", " 12", "1e3"}) {
        SCOPED_TRACE(size);
        Reset();
        OfferText(
            UpdateDescriptionText({"2.0", Newer, {{"veltrane", "veltrane.cmp", size, Sha256Hex("x"), 1}}}));
        Serve("veltrane.cmp", "x");
        CheckAndRun();
        ExpectFailedRow(3, "veltrane... failed!");
        EXPECT_EQ(RequestsFor("veltrane.cmp"), 0);
    }
}

TEST_F(UpdateProcedureTest, ADownloadStopsAtTheDeclaredSize) {
    OfferText(UpdateDescriptionText({"2.0", Newer, {{"big.dat", "big.dat.cmp", "3000", Sha256Hex("x"), 1}}}));
    Serve("big.dat.cmp", std::string(100000, 'b'));
    int pieces = 0;
    site_.afterPiece = [&](const std::string&, int delivered) { pieces = delivered; };
    CheckAndRun();
    ExpectFailedRow(3, "big.dat... failed!");
    EXPECT_LE(pieces, 3);
    EXPECT_LE(std::filesystem::file_size(program_ / "Update" / "big.dat.cmp"), 3000u);
}

TEST_F(UpdateProcedureTest, EveryRequestHasADeadlineThatGrowsOnlyWithTheDeclaredSize) {
    Offer("2.0", {{"small", "s"}, {"large", std::string(4 << 20, 'l')}});
    CheckAndRun();
    ASSERT_EQ(Row(4).Detail, "Update complete");
    ASSERT_EQ(site_.options.size(), 4u); // description, signature, two archives
    // The description and its signature share 15 s between them.
    EXPECT_LE(site_.options[0].TotalMs, 15000);
    EXPECT_LE(site_.options[1].TotalMs, site_.options[0].TotalMs);
    for (const auto& o : site_.options) EXPECT_GT(o.TotalMs, 0);
    // 4 MiB gets more time than one byte, though at most a few minutes' worth.
    EXPECT_GE(site_.options[2].TotalMs, 15000);
    EXPECT_GT(site_.options[3].TotalMs, site_.options[2].TotalMs);
    EXPECT_LT(site_.options[3].TotalMs, 15 * 60 * 1000);
}

TEST_F(UpdateProcedureTest, ProgressCountsReceivedBytesAgainstTheDeclaredSize) {
    Offer("2.0", {{"big.dat", std::string(8192, 'b')}});
    std::vector<std::string> details;
    Procedure().SetChangeHandler([&] {
        const auto& d = Procedure().View().Rows[3].Detail;
        if (!d.empty() && (details.empty() || details.back() != d)) details.push_back(d);
    });
    CheckAndRun();
    // 1024-byte pieces of 8192: halves round to even.
    const std::vector<std::string> expected{"Initialising",    "big.dat",          "big.dat... 12%",
                                            "big.dat... 25%",  "big.dat... 38%",   "big.dat... 50%",
                                            "big.dat... 62%",  "big.dat... 75%",   "big.dat... 88%",
                                            "big.dat... 100%", "Download complete"};
    EXPECT_EQ(details, expected);
}

TEST_F(UpdateProcedureTest, CancelDuringADownloadStopsAfterTheCurrentPiece) {
    Offer("2.0", {{"big.dat", std::string(8192, 'b')}});
    int pieces = 0;
    site_.afterPiece = [&](const std::string& url, int delivered) {
        if (url != base_ + "big.dat.cmp") return;
        pieces = delivered;
        if (delivered == 2) {
            EXPECT_FALSE(Procedure().Cancel()); // busy: the window stays
        }
    };
    CheckAndRun();
    EXPECT_EQ(pieces, 2);
    ExpectFailedRow(3, "Operation cancelled");
    EXPECT_EQ(std::filesystem::file_size(program_ / "Update" / "big.dat.cmp"), 2048u); // partial file stays
    EXPECT_TRUE(Procedure().Cancel());                                                 // idle now: closes
}

TEST_F(UpdateProcedureTest, CancelBetweenStepsFailsTheRowThatWasDue) {
    Offer("2.0", {{"veltrane", "new"}});
    Check();
    Procedure().RunUpdate();
    EXPECT_FALSE(Procedure().CanClose());
    EXPECT_FALSE(Procedure().Cancel());
    loop_.RunUntilIdle();
    ExpectFailedRow(2, "Operation cancelled");
    EXPECT_TRUE(Procedure().CanClose());

    // A new check forgets the cancel and puts row 3's heading back.
    Check();
    EXPECT_EQ(Row(1).Result, StageResult::Tick);
    EXPECT_EQ(Row(2).Result, StageResult::Hidden);
    EXPECT_EQ(Row(3).Heading, "Download updates");
}

TEST_F(UpdateProcedureTest, ActivationDuringARunStartsNothing) {
    Offer("2.0", {{"veltrane", "new"}});
    Procedure().Activate();
    loop_.RunUntilIdle();
    ASSERT_EQ(Row(1).Detail, "Update version 2.0 found");
    Procedure().RunUpdate();
    Procedure().Activate();
    Procedure().CheckForUpdate();
    Procedure().RunUpdate();
    loop_.RunUntilIdle();
    EXPECT_EQ(Row(1).Detail, "Update version 2.0 found");
    EXPECT_EQ(Row(4).Detail, "Update complete");
    EXPECT_EQ(RequestsFor("updater.cohini"), 1);
    EXPECT_EQ(RequestsFor("veltrane.cmp"), 1);
}

TEST_F(UpdateProcedureTest, AFileChangedInTheUpdateFolderIsRefusedAndFetchedAgainNextTime) {
    WriteText(program_ / "veltrane", "old program");
    Offer("2.0", {{"veltrane", "new program"}});
    running_.running = true;
    CheckAndRun();
    WriteText(program_ / "Update" / "veltrane", "planted");
    running_.running = false;

    CheckAndRun();
    ExpectFailedRow(4, "veltrane... failed!");
    EXPECT_EQ(ReadText(program_ / "veltrane"), "old program");

    CheckAndRun();
    EXPECT_EQ(Row(3).Detail, "Download complete");
    EXPECT_EQ(Row(4).Detail, "Update complete");
    EXPECT_EQ(ReadText(program_ / "veltrane"), "new program");
}

TEST_F(UpdateProcedureTest, OneSequenceInstallsOneDescriptionAndRepairsOnlyThatOne) {
    versions_.record.Sequence = 3;
    // Never updated: the same sequence is this installation's own description
    // only when it names the installed version.
    Offer("2.0", {{"veltrane", "new program"}}, 3);
    Check();
    ExpectFailedRow(1, "Error reading update information");
    Offer("1.0", {{"veltrane", "reinstalled program"}}, 3);
    Check();
    EXPECT_EQ(Row(1).Detail, "Current version is up to date");

    const auto installed = Offer("2.0", {{"veltrane", "new program"}}, 4);
    CheckAndRun();
    EXPECT_EQ(Row(4).Detail, "Update complete");
    EXPECT_EQ(versions_.record.Sequence, 4);
    EXPECT_EQ(versions_.record.DescriptionSha256, Sha256Hex(UpdateDescriptionText(installed)));

    // The same bytes again: a Repair.
    WriteText(program_ / "veltrane", "damaged");
    CheckAndRun();
    EXPECT_EQ(Row(1).Detail, "Current version is up to date");
    EXPECT_EQ(Row(4).Detail, "Update complete");
    EXPECT_EQ(ReadText(program_ / "veltrane"), "new program");

    // Other bytes under the same number, even for the same version, and any lower number.
    for (const auto& [version, sequence] : {std::pair{"2.0", 4}, std::pair{"2.1", 4}, std::pair{"2.0", 3}}) {
        SCOPED_TRACE(std::string(version) + " " + std::to_string(sequence));
        Offer(version, {{"veltrane", "other program"}}, sequence);
        Check();
        ExpectFailedRow(1, "Error reading update information");
    }

    Offer("2.1", {{"veltrane", "newer program"}}, 5);
    CheckAndRun();
    EXPECT_EQ(Row(4).Detail, "Update complete");
    EXPECT_EQ(versions_.record.Sequence, 5);
}

TEST_F(UpdateProcedureTest, ARecordWithoutASequenceStillRefusesWhatIsOlderThanThisRelease) {
    versions_.record = {"1.0", 0, ""};
    Offer("0.9", {{"veltrane", "old program"}}, ReleaseSequence);
    Check();
    ExpectFailedRow(1, "Error reading update information");
    if (ReleaseSequence > 1) {
        Offer("0.8", {{"veltrane", "older program"}}, ReleaseSequence - 1);
        Check();
        ExpectFailedRow(1, "Error reading update information");
    }
}

TEST_F(UpdateProcedureTest, OnlyAMarkSaysABackupExistsAndOnlyForTheNamesItLists) {
    // No install record yet: the installed version reads as empty text, which
    // must not pass for a backup mark that is not there.
    versions_.record.Version = "";
    WriteText(program_ / "veltrane", "old program");
    WriteText(program_ / "Help.html", "old help");
    Offer("2.0", {{"veltrane", "new program"}});
    running_.running = true; // stop before applying
    CheckAndRun();
    EXPECT_EQ(Row(2).Detail, "Backup complete");
    EXPECT_EQ(ReadText(program_ / "Backup" / "veltrane"), "old program");

    // The next update names one more file: only that one is backed up, the
    // earlier copy stays the original.
    WriteText(program_ / "veltrane", "changed meanwhile");
    Offer("2.0", {{"veltrane", "new program"}, {"Help.html", "new help"}}, Newer + 1);
    CheckAndRun();
    EXPECT_EQ(Row(2).Detail, "Backup complete");
    EXPECT_EQ(ReadText(program_ / "Backup" / "veltrane"), "old program");
    EXPECT_EQ(ReadText(program_ / "Backup" / "Help.html"), "old help");

    CheckAndRun();
    EXPECT_EQ(Row(2).Detail, "Backup already present");
}

TEST_F(UpdateProcedureTest, AFolderThatCannotBeWrittenIsCheckedButLeftAlone) {
    disk_.unwritable = "Read-only file system";
    Offer("2.0", {{"veltrane", "new program"}});
    Check();
    EXPECT_EQ(Row(1).Detail, "Update version 2.0 found");
    EXPECT_EQ(Row(1).Result, StageResult::Tick);
    EXPECT_EQ(Row(2).Detail, "The program folder cannot be written: Read-only file system");
    EXPECT_EQ(Row(2).Result, StageResult::Cross);
    EXPECT_TRUE(Row(2).Failed);
    const auto& view = Procedure().View();
    EXPECT_FALSE(view.ActionVisible);
    EXPECT_TRUE(view.RetryVisible);
    EXPECT_FALSE(view.Busy);
    Procedure().RunUpdate(); // not offered: does nothing
    loop_.RunUntilIdle();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(program_), {}), 0);
    EXPECT_EQ(RequestsFor("veltrane.cmp"), 0);
}

} // namespace
} // namespace vt
