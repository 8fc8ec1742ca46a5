#include "PowerFileReaderFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace vt::test {
namespace {

class PowerFileReaderBadInputTest : public PowerFileReaderFixture {
  protected:
    // Slots 1 and 2 hold a committed file; every failed read must leave them so.
    void SetUp() override {
        ASSERT_EQ(ReadFile(PowerFileData("small.cohpwr")), lrLoaded) << error;
        CommitPowerFile(*ws, 1, "small.cohpwr", header);
        CommitPowerFile(*ws, 2, "small.cohpwr", header);
        before = MakeWorkspace();
        for (int c = 1; c <= 2; ++c) CopySlot(*ws, *before, c);
    }

    static void CopySlot(const Workspace& from, Workspace& to, int c) {
        to.Powers[c] = from.Powers[c];
        to.HOSets[c] = from.HOSets[c];
        to.IOSets[c] = from.IOSets[c];
        to.HealthTable[c] = from.HealthTable[c];
        to.MaxHealthTable[c] = from.MaxHealthTable[c];
        to.AccuracyTable[c] = from.AccuracyTable[c];
        to.Comparisons[c] = from.Comparisons[c];
        to.Build[c] = from.Build[c];
    }

    void ExpectSlotsUnchanged() {
        for (int c = 1; c <= 2; ++c) {
            SCOPED_TRACE(c);
            EXPECT_TRUE(ws->Powers[c] == before->Powers[c]);
            EXPECT_TRUE(ws->HOSets[c] == before->HOSets[c]);
            EXPECT_TRUE(ws->IOSets[c] == before->IOSets[c]);
            EXPECT_EQ(ws->HealthTable[c], before->HealthTable[c]);
            EXPECT_EQ(ws->MaxHealthTable[c], before->MaxHealthTable[c]);
            EXPECT_EQ(ws->AccuracyTable[c], before->AccuracyTable[c]);
            EXPECT_EQ(ws->Comparisons[c], before->Comparisons[c]);
        }
    }

    std::unique_ptr<Workspace> before;
};

std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
}

TEST_F(PowerFileReaderBadInputTest, MissingFileNamesThePath) {
    const auto path = temp / "nowhere.cohpwr";
    EXPECT_EQ(ReadFile(path), lrFailed);
    EXPECT_EQ(error, "File does not exist: " + path.string());
    ExpectSlotsUnchanged();
}

TEST_F(PowerFileReaderBadInputTest, UnreadableFilesFailWithAReason) {
    EXPECT_EQ(ReadFile(temp.path()), lrFailed); // a folder
    EXPECT_FALSE(error.empty());
    const auto big = temp / "big.cohpwr";
    std::ofstream(big, std::ios::binary) << "[Header]\nName=Big\n";
    std::filesystem::resize_file(big, (64u << 20) + 1);
    EXPECT_EQ(ReadFile(big), lrFailed);
    EXPECT_NE(error.find("64 MiB"), std::string::npos) << error;
    ExpectSlotsUnchanged();
}

TEST_F(PowerFileReaderBadInputTest, FilesThatAreNoPowerDataAreRejected) {
    const std::string truncated = "[Header]\nNa";
    const std::string cases[] = {
        "",
        RandomBytes(100000, 1),
        std::string(1000, '\0'),
        truncated,
        "[Options]\nED=1\n[Header]\nTitle=wrong key\n",
        "[Header]\nName=????????\n",
        "[Header] \nName=blank after the header\n",
        std::string(1 << 20, '['),
        std::string(1 << 20, '\n'),
        "[Header]\nName=T\n[Accuracy]\nMinion +0=50\nBoss +2=sixty\n",
        "[Header]\nName=T\n[Accuracy]\nAV +1=\n",
        "[Header]\nName=T\n[Accuracy]\nAV +1=1e999\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(ReadText(text), lrFailed);
        EXPECT_FALSE(error.empty());
    }
    ExpectSlotsUnchanged();
}

TEST_F(PowerFileReaderBadInputTest, TheFailingAccuracyLineIsNamed) {
    EXPECT_EQ(ReadTitled("[Accuracy]\nMinion +0=50\nBoss +2=sixty\n"), lrFailed);
    EXPECT_EQ(error, "Accuracy value is not a number at line 5: Boss +2=sixty");
}

TEST_F(PowerFileReaderBadInputTest, HugeLinesAndValuesReadWithoutHarm) {
    const std::string longDigits(1 << 20, '7');
    const std::string text = "[Header]\nName=" + std::string(1 << 20, 'T') +
                             "\n[Rock Armor (Tanker)]\nRecharge=" + longDigits + "\nCap=" + longDigits +
                             "\nHeal=" + longDigits + ".5e-1048570\n" + std::string(1 << 20, 'k') + "=1\n[" +
                             std::string(1 << 20, 'x') + "]\n" + RandomBytes(1 << 20, 2);
    ASSERT_EQ(ReadText(text), lrLoaded) << error;
    EXPECT_EQ(header.Title.size(), std::size_t{1} << 20);
    const PowerRecord& p = Power("Rock Armor (Tanker)");
    EXPECT_EQ(p.Cap, 0); // does not fit: template kept
    EXPECT_TRUE(std::isfinite(p.Recharge));
    for (const auto& f : report.Findings) EXPECT_LE(f.Text.size(), PowerFileReport::MaxTextLength);
}

TEST_F(PowerFileReaderBadInputTest, FindingsOfAHostileFileAreBounded) {
    std::string text = "[Header]\nName=T\n[Rock Armor (Tanker)]\n";
    for (int i = 0; i < 30000; ++i) text += "x=1\n";
    ASSERT_EQ(ReadText(text), lrLoaded);
    EXPECT_EQ(report.Findings.size(), PowerFileReport::MaxFindings);
    EXPECT_EQ(report.DroppedFindings, 30000 - PowerFileReport::MaxFindings);
}

} // namespace
} // namespace vt::test
