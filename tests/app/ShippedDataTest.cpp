// The game data shipped in data/: both power data files read without a single
// ignored line, both default comparisons open through the start-up path, and
// the figures they give stand in the relations any player would expect.
#include "engine/Engine.h"
#include "engine/RecalcQueue.h"
#include "model/BuildLayout.h"
#include "model/EnhancePowers.h"
#include "model/PowerFileReader.h"
#include "model/Tables.h"
#include "persistence/Preferences.h"
#include "persistence/Startup.h"
#include "support/FileText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace vt::test {
namespace {

const std::filesystem::path DataFolder = std::filesystem::path(VELTRANE_SOURCE_DIR) / "data";

using layout::Blaster;
using layout::InvulnerabilityTanker;
// Archetype entries of the Willpower sets, which Issue 10 does not have yet.
constexpr int WillpowerEntries[] = {layout::WillpowerTanker, layout::WillpowerScrapper,
                                    layout::WillpowerBrute, layout::WillpowerStalker};

bool IsWillpower(int entry) {
    for (int e : WillpowerEntries)
        if (e == entry) return true;
    return false;
}

// The shipped files are written by tools/make_game_data.py; edits belong in the
// script, and the files must be what it writes.
TEST(ShippedDataSourceTest, FilesAreWhatTheScriptWrites) {
    if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    TempDir temp;
    // A folder that does not exist yet: the script makes it.
    const std::filesystem::path out = temp / "data";
    const std::string script = std::string(VELTRANE_SOURCE_DIR) + "/tools/make_game_data.py";
    ASSERT_EQ(std::system(("python3 '" + script + "' '" + out.string() + "'").c_str()), 0);
    for (const char* name :
         {"I11.cohpwr", "I10.cohpwr", "I11 Default.cohset", "I10 Default.cohset", "help/sources.html"})
        EXPECT_TRUE(ReadText(out / name) == ReadText(DataFolder / name))
            << name << " differs from what the script writes";
}

struct ShippedPowerFile {
    const char* file;
    const char* title;
};

void PrintTo(const ShippedPowerFile& shipped, std::ostream* os) {
    *os << shipped.file;
}

class ShippedPowerFileTest : public ::testing::TestWithParam<ShippedPowerFile> {};

TEST_P(ShippedPowerFileTest, ReadsCompleteWithoutIgnoredLines) {
    auto ws = MakeWorkspace();
    PowerFileHeader header;
    std::string error;
    PowerFileReport report;
    ASSERT_EQ(ReadPowerFile(*ws, DataFolder / GetParam().file, header, error, &report), lrLoaded) << error;

    EXPECT_EQ(header.Title, GetParam().title);
    EXPECT_TRUE(header.ED);
    EXPECT_TRUE(report.MissingPowers.empty()) << "first missing: " << PowerNames()[report.MissingPowers[0]];
    for (const PowerFileFinding& finding : report.Findings)
        ADD_FAILURE() << "line " << finding.Line << " [" << finding.Section << "]: " << finding.Text;

    for (int i = 1; i <= HOSetCount; ++i)
        EXPECT_EQ(ws->HOSets[LoadBuffer][i].Valid, !HOSetNames[i].empty()) << HOSetNames[i];
    for (int i = 1; i <= IOSetCount; ++i) {
        const EnhSetRecord& set = ws->IOSets[LoadBuffer][i];
        EXPECT_EQ(set.Valid, !IOSetNames[i].empty()) << IOSetNames[i];
        // Named sets earn bonuses; the generic inventions are single pieces.
        EXPECT_EQ(set.IsSet, i >= 11 && set.Valid) << IOSetNames[i];
        if (set.IsSet) {
            EXPECT_NE(set.Bonuses[2], EnhBonusRecord{}) << IOSetNames[i];
        }
    }
}

TEST_P(ShippedPowerFileTest, HitPointsAndToHitFollowTheLevels) {
    auto ws = MakeWorkspace();
    PowerFileHeader header;
    std::string error;
    ASSERT_EQ(ReadPowerFile(*ws, DataFolder / GetParam().file, header, error), lrLoaded) << error;

    const auto& health = ws->HealthTable[LoadBuffer];
    const auto& cap = ws->MaxHealthTable[LoadBuffer];
    for (int k = 1; k <= ClassCount; ++k) {
        for (int level = 1; level <= MaxPlayerLevel; ++level) {
            EXPECT_GT(health[k][level], 0) << ClassNames[k] << " level " << level;
            EXPECT_GE(cap[k][level], health[k][level]) << ClassNames[k] << " level " << level;
            if (level > 1) {
                EXPECT_GT(health[k][level], health[k][level - 1]) << ClassNames[k] << " level " << level;
            }
        }
    }
    // A Tanker has the most hit points, a Brute the second most.
    for (int k = 2; k <= ClassCount; ++k) EXPECT_GT(health[1][50], health[k][50]) << ClassNames[k];

    // Higher-level enemies hit more often, higher ranks more often still; the
    // player hits them less often and debuffs them less.
    const auto& accuracy = ws->AccuracyTable[LoadBuffer];
    for (int level = 1; level < LevelDiffCount; ++level) {
        for (int rank = arMinion; rank <= arAV; ++rank)
            EXPECT_GT(accuracy[rank][level], accuracy[rank][level - 1]) << "rank " << rank;
        EXPECT_LT(accuracy[arPlayerToHit][level], accuracy[arPlayerToHit][level - 1]);
        EXPECT_LT(accuracy[arChillingEmbrace][level], accuracy[arChillingEmbrace][level - 1]);
    }
    for (int rank = arLieutenant; rank <= arAV; ++rank) EXPECT_GT(accuracy[rank][0], accuracy[rank - 1][0]);
    EXPECT_DOUBLE_EQ(accuracy[arChillingEmbrace][0], 1.0);
}

INSTANTIATE_TEST_SUITE_P(Releases, ShippedPowerFileTest,
                         ::testing::Values(ShippedPowerFile{"I11.cohpwr", "Issue 11"},
                                           ShippedPowerFile{"I10.cohpwr", "Issue 10"}),
                         [](const auto& info) { return std::string(info.param.file).substr(0, 3); });

// Both defaults opened as a first start does (no preferences file: the default
// names, looked up in the program folder), with all results computed.
class ShippedDefaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ws = MakeWorkspace();
        ASSERT_EQ(LoadStartupComparisons(*ws, prefs, DataFolder), 2);
        engine = MakeEngine(*ws, prefs.Ratios);
        Compute();
    }

    void Compute() {
        ATAllResults(*engine, 1);
        ATAllResults(*engine, 2);
    }

    const TypeVector& Sustainable(int c, int entry) const { return engine->Results[1][c][entry].Sustainable; }

    // Everything an entry's figure is computed from: the build of the entry and
    // of the support entries, and the loaded data the build uses.
    bool SameInputs(int entry) const {
        const int entries[] = {entry, 27, 28, 29};
        for (int e : entries) {
            if (ws->Build[1][e] != ws->Build[2][e]) return false;
            for (int column = 1; column <= ColumnCount; ++column) {
                for (int position = 1; position <= PositionCount; ++position) {
                    const int p = ws->Build[1][e][column][position].PowerIndex;
                    if (ws->Powers[1][p][Base] != ws->Powers[2][p][Base]) return false;
                }
            }
        }
        return ws->HealthTable[1] == ws->HealthTable[2] && ws->MaxHealthTable[1] == ws->MaxHealthTable[2] &&
               ws->AccuracyTable[1] == ws->AccuracyTable[2] && ws->IOSets[1] == ws->IOSets[2] &&
               ws->HOSets[1] == ws->HOSets[2];
    }

    Preferences prefs;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Engine> engine;
};

TEST_F(ShippedDefaultsTest, OpenWithTheirTitlesAndPowerFiles) {
    EXPECT_EQ(ws->Comparisons[1].Title, "Issue 11");
    EXPECT_EQ(ws->Comparisons[2].Title, "Issue 10");
    EXPECT_EQ(ws->Comparisons[1].PowerFileTitle, "Issue 11");
    EXPECT_EQ(ws->Comparisons[2].PowerFileTitle, "Issue 10");
    for (int c = 1; c <= 2; ++c) {
        EXPECT_EQ(ws->Comparisons[c].PlayerLevel, 50);
        EXPECT_TRUE(ws->Comparisons[c].ED);
    }
}

TEST_F(ShippedDefaultsTest, EveryEntryOfItsReleaseSustainsDamage) {
    for (int c = 1; c <= 2; ++c) {
        for (int e = 1; e <= MainArchetypeCount; ++e) {
            const double average = Sustainable(c, e)[AverageType];
            if (c == 2 && IsWillpower(e)) {
                // Not in the game yet: no hit points, so the entry is left out.
                EXPECT_EQ(engine->Results[1][c][e].Health, 0) << ArchetypeLongNames[e];
                continue;
            }
            EXPECT_TRUE(std::isfinite(average)) << ws->Comparisons[c].Title << ": " << ArchetypeLongNames[e];
            EXPECT_GT(average, 0) << ws->Comparisons[c].Title << ": " << ArchetypeLongNames[e];
        }
    }
}

TEST_F(ShippedDefaultsTest, InvulnerabilityTankerTakesMoreSmashingThanTheBlaster) {
    for (int c = 1; c <= 2; ++c)
        EXPECT_GT(Sustainable(c, InvulnerabilityTanker)[dtSmash], 2 * Sustainable(c, Blaster)[dtSmash]);
}

TEST_F(ShippedDefaultsTest, TankersSustainLessWithTheirTogglesOff) {
    constexpr int c = 1;
    double before[MainArchetypeCount + 1] = {};
    for (int e = 2; e <= 6; ++e) before[e] = Sustainable(c, e)[AverageType];

    // Toggles are the running powers that are neither passive nor timed clicks.
    for (int e = 2; e <= 6; ++e) {
        for (auto& column : ws->Build[c][e]) {
            for (BuildSlotRecord& slot : column) {
                const PowerRecord& power = ws->Powers[c][slot.PowerIndex][Base];
                if (slot.PowerIndex != 0 && power.Duration == 0 && !power.AlwaysOn) slot.Active = false;
            }
        }
    }
    EnhancePowers(*ws, c);
    Compute();

    for (int e = 2; e <= 6; ++e)
        EXPECT_LT(Sustainable(c, e)[AverageType], before[e]) << ArchetypeLongNames[e];
}

TEST_F(ShippedDefaultsTest, ReleasesDifferExactlyWhereTheirDataDiffer) {
    for (int e = 1; e <= MainArchetypeCount; ++e) {
        const bool same = SameInputs(e);
        EXPECT_EQ(same, !IsWillpower(e)) << ArchetypeLongNames[e];
        if (same) {
            EXPECT_EQ(Sustainable(1, e), Sustainable(2, e)) << ArchetypeLongNames[e];
        } else {
            EXPECT_NE(Sustainable(1, e), Sustainable(2, e)) << ArchetypeLongNames[e];
        }
    }
}

} // namespace
} // namespace vt::test
