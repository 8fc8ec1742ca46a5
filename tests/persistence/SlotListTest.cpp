#include "persistence/SlotList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vt {
namespace {

EnhSlotRecord Slot(int enhClass, int grade, int level, int setIndex = 0, int option = 0) {
    return {enhClass, grade, level, setIndex, option};
}

struct ParseCase {
    const char* text;
    bool valid;
    std::vector<EnhSlotRecord> filled; // slots 1.. in order; the rest must be empty
    const char* written;               // how the parsed list is written back
};

class SlotListParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SlotListParse, ReadsAndWritesBack) {
    const ParseCase& c = GetParam();
    SlotList slots{};
    EXPECT_EQ(ParseSlotList(c.text, slots), c.valid);
    for (int s = 1; s <= EnhSlotCount; ++s) {
        if (s <= static_cast<int>(c.filled.size()))
            EXPECT_EQ(slots[s], c.filled[s - 1]) << "slot " << s;
        else
            EXPECT_EQ(slots[s].Class, ecNone) << "slot " << s;
    }
    EXPECT_EQ(FormatSlotList(slots), c.written);
}

const EnhSlotRecord None{};

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotListParse,
    ::testing::Values(
        ParseCase{"ACC(S0),ACC(S0),RECRED(S0),,,",
                  true,
                  {Slot(ecACC, egSO, 0), Slot(ecACC, egSO, 0), Slot(ecRECRED, egSO, 0)},
                  "ACC(S0),ACC(S0),RECRED(S0),,,"},
        ParseCase{"ACC(I(12.3)-1),,,,,", true, {Slot(ecACC, egIO, -1, 12, 3)}, "ACC(I(12.3)-1),,,,,"},
        ParseCase{"HEAL(T-3),DEF(D3),RES(H(30.6)2),FEAR(S1),TOHITD(I(1.1)0),RECRED(S-1)",
                  true,
                  {Slot(ecHEAL, egTO, -3), Slot(ecDEFBUF, egDO, 3), Slot(ecDAMRES, egHO, 2, 30, 6),
                   Slot(ecFEAR, egSO, 1), Slot(ecTOHITDEBUFF, egIO, 0, 1, 1), Slot(ecRECRED, egSO, -1)},
                  "HEAL(T-3),DEF(D3),RES(H(30.6)2),FEAR(S1),TOHITD(I(1.1)0),RECRED(S-1)"},
        // Fewer than six items, extra items, empty items between commas.
        ParseCase{"ACC(S1)", true, {Slot(ecACC, egSO, 1)}, "ACC(S1),,,,,"}, ParseCase{"", true, {}, ",,,,,"},
        ParseCase{",,DEF(S0),,,,HEAL(S0)", true, {None, None, Slot(ecDEFBUF, egSO, 0)}, ",,DEF(S0),,,"},
        // Only the start of an item names the class.
        ParseCase{"ACCURACY(S2),,,,,", true, {Slot(ecACC, egSO, 2)}, "ACC(S2),,,,,"},
        // Items that do not parse are empty and make the list invalid; the
        // others are still read.
        ParseCase{"acc(S0),ACC(S0),,,,", false, {None, Slot(ecACC, egSO, 0)}, ",ACC(S0),,,,"},
        ParseCase{"ACC(Q0),,,,,", false, {}, ",,,,,"}, ParseCase{"ACC(S),,,,,", false, {}, ",,,,,"},
        ParseCase{"ACC,,,,,", false, {}, ",,,,,"}, ParseCase{"ACC(I(12)0),,,,,", false, {}, ",,,,,"},
        ParseCase{"ACC(I(x.3)0),,,,,", false, {}, ",,,,,"},
        ParseCase{"ACC(S99999999999),,,,,", false, {}, ",,,,,"},
        ParseCase{" ACC(S0),,,,,", false, {}, ",,,,,"}, ParseCase{"whatever", false, {}, ",,,,,"}));

TEST(SlotListFormat, UnknownClassOrGradeIsWrittenEmpty) {
    SlotList slots{};
    slots[1] = Slot(ecACC, egNone, 0);
    slots[2] = Slot(9, egSO, 0);
    slots[3] = Slot(ecHEAL, 6, 0);
    slots[6] = Slot(ecFEAR, egTO, 3);
    EXPECT_EQ(FormatSlotList(slots), ",,,,,FEAR(T3)");
}

} // namespace
} // namespace vt
