// A workspace with the default layout in which tests give powers values, slot
// enhancements and define sets directly, without a power data file.
#pragma once

#include "model/Records.h"
#include "model/Workspace.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace vt::test {

// Build positions of entry 1 (Blaster) used throughout.
struct Where {
    int Entry;
    int Column;
    int Position;
};
inline constexpr Where RestPower{1, 1, 1};
inline constexpr Where HoverPower{1, 3, 1};
inline constexpr Where HastenPower{1, 3, 5};
inline constexpr Where HealthPower{1, 3, 6};

inline constexpr int FireDefenceTotal = bpDefence + static_cast<int>(dtFire);

class BuildFixture : public ::testing::Test {
  protected:
    static constexpr int C = 1;
    std::unique_ptr<Workspace> ws = MakeWorkspace();

    BuildSlotRecord& At(Where w) { return ws->Build[C][w.Entry][w.Column][w.Position]; }
    PowerVariants& Power(Where w) { return ws->Powers[C][At(w).PowerIndex]; }
    PowerRecord& BaseOf(Where w) { return Power(w)[Base]; }
    const PowerRecord& EnhancedOf(Where w) { return Power(w)[Enhanced]; }
    const PowerRecord& StrengthOf(Where w) { return Power(w)[Strength]; }
    ComparisonRecord& Comparison() { return ws->Comparisons[C]; }

    void Slot(Where w, int k, int enhClass, int grade, int level = 0, int setIndex = 0, int option = 0) {
        At(w).Slots[k] = EnhSlotRecord{enhClass, grade, level, setIndex, option};
    }
    // An IO set (or generic IO) with one used piece per option.
    EnhSetRecord& IOSet(int index, bool isSet, int minLevel = 10, int maxLevel = 50) {
        EnhSetRecord& set = ws->IOSets[C][index];
        set.Valid = true;
        set.IsSet = isSet;
        set.MinLevel = minLevel;
        set.MaxLevel = maxLevel;
        for (int o = 1; o <= OptionCount; ++o) set.Options[o].Used = true;
        return set;
    }
    EnhSetRecord& HOSet(int index, int minLevel = 1, int maxLevel = 53) {
        EnhSetRecord& set = ws->HOSets[C][index];
        set.Valid = true;
        set.MinLevel = minLevel;
        set.MaxLevel = maxLevel;
        set.Options[1].Used = true;
        return set;
    }
};

} // namespace vt::test
