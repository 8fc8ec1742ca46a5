#include "model/SetBonuses.h"

#include "BuildFixture.h"
#include "model/Tables.h"

namespace vt::test {
namespace {

class SetBonusesTest : public BuildFixture {
  protected:
    void Calculate(Where w) { CalculateIOBonus(*ws, C, w.Entry, w.Column, w.Position); }
    void Total() { TotalIOBonuses(*ws, C, 1); }
    const BonusTotalsRecord& Totals() { return ws->BonusTotals[C][1]; }

    // Set 11 with a recharge bonus of 2^k / 1024 for k pieces, so that every
    // combination of earned bonuses has its own exact sum.
    EnhSetRecord& CountingSet(int index = 11) {
        EnhSetRecord& set = IOSet(index, true);
        for (int k = 2; k <= OptionCount; ++k) set.Bonuses[k].RechargeIncrease = (1 << k) / 1024.0;
        return set;
    }
    void SlotPieces(Where w, int count, int setIndex = 11, int level = 0) {
        for (int k = 1; k <= count; ++k) Slot(w, k, ecHEAL, egIO, level, setIndex, k);
    }
};

TEST_F(SetBonusesTest, PiecesOfOneSetEarnTheBonusesUpToTheirCount) {
    CountingSet();
    const struct {
        int pieces;
        double recharge;
    } cases[] = {{0, 0.0}, {1, 0.0}, {2, 4 / 1024.0}, {5, 60 / 1024.0}, {6, 124 / 1024.0}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.pieces << " pieces");
        At(RestPower).Slots = {};
        SlotPieces(RestPower, tc.pieces);
        Calculate(RestPower);
        EXPECT_DOUBLE_EQ(Power(RestPower)[SetBonus].RechargeIncrease, tc.recharge);
        EXPECT_EQ(At(RestPower).HasSetBonus, tc.pieces >= 2);
    }
}

TEST_F(SetBonusesTest, EarnedBonusAddsEveryField) {
    EnhBonusRecord& earned = CountingSet().Bonuses[2];
    earned = EnhBonusRecord{"+Stuff", 0.01, 0.02, 0.03, 0.04, 0.05, 0.06, {}, {}, {}, 0.07};
    earned.Resistance[dtNEnergy] = 0.08;
    earned.Defence[dtPsionic] = 0.09;
    earned.PositionDefence[ptAoE] = 0.1;
    SlotPieces(RestPower, 2);
    Calculate(RestPower);
    const PowerRecord& bonus = Power(RestPower)[SetBonus];
    EXPECT_DOUBLE_EQ(bonus.Heal, 0.01);
    EXPECT_DOUBLE_EQ(bonus.Health, 0.02);
    EXPECT_DOUBLE_EQ(bonus.RechargeIncrease, 0.03);
    EXPECT_DOUBLE_EQ(bonus.AccuracyIncrease, 0.04);
    EXPECT_DOUBLE_EQ(bonus.ToHitIncrease, 0.05);
    EXPECT_DOUBLE_EQ(bonus.Regen, 0.06);
    EXPECT_DOUBLE_EQ(bonus.Fear, 0.07);
    EXPECT_DOUBLE_EQ(bonus.Resistance[dtNEnergy], 0.08);
    EXPECT_DOUBLE_EQ(bonus.Defence[dtPsionic], 0.09);
    EXPECT_DOUBLE_EQ(bonus.PositionDefence[ptAoE], 0.1);
    EXPECT_EQ(Power(RestPower)[ActiveBonus], BlankPower);
}

TEST_F(SetBonusesTest, WhichPiecesCountTowardsTheirSet) {
    CountingSet(11);
    CountingSet(12).Bonuses[2].RechargeIncrease = 1.0;
    IOSet(1, false).Bonuses[2].RechargeIncrease = 1.0; // a generic IO: never a set bonus

    // Two sets interleaved in one power each count their own pieces.
    Slot(RestPower, 1, ecHEAL, egIO, 0, 11, 1);
    Slot(RestPower, 2, ecHEAL, egIO, 0, 12, 1);
    Slot(RestPower, 3, ecHEAL, egIO, 0, 11, 2);
    Slot(RestPower, 4, ecHEAL, egIO, 0, 12, 2);
    Slot(RestPower, 5, ecHEAL, egIO, 0, 11, 3);
    Slot(RestPower, 6, ecHEAL, egSO); // not an IO
    Calculate(RestPower);
    EXPECT_DOUBLE_EQ(Power(RestPower)[SetBonus].RechargeIncrease, 12 / 1024.0 + 1.0);

    // Generic IOs never earn bonuses, however many.
    for (int k = 1; k <= 6; ++k) Slot(RestPower, k, ecHEAL, egIO, 0, 1, 1);
    Calculate(RestPower);
    EXPECT_DOUBLE_EQ(Power(RestPower)[SetBonus].RechargeIncrease, 0.0);
    EXPECT_FALSE(At(RestPower).HasSetBonus);

    // A piece more than three levels above the player does not count.
    Comparison().PlayerLevel = 40;
    At(RestPower).Slots = {};
    Slot(RestPower, 1, ecHEAL, egIO, 3, 11, 1);
    Slot(RestPower, 2, ecHEAL, egIO, 4, 11, 2);
    Calculate(RestPower);
    EXPECT_FALSE(At(RestPower).HasSetBonus);
    Slot(RestPower, 2, ecHEAL, egIO, 3, 11, 2);
    Calculate(RestPower);
    EXPECT_TRUE(At(RestPower).HasSetBonus);

    // Missing sets and pieces, and indices outside the tables, count for nothing.
    const EnhSlotRecord odd[] = {{ecHEAL, egIO, 0, 13, 1},
                                 {ecHEAL, egIO, 0, 41, 1},
                                 {ecHEAL, egIO, 0, -1, 1},
                                 {ecHEAL, egIO, 0, 11, 0},
                                 {ecHEAL, egIO, 0, 11, 7}};
    for (const auto& slot : odd) {
        At(RestPower).Slots[2] = slot;
        Calculate(RestPower);
        EXPECT_FALSE(At(RestPower).HasSetBonus) << "set " << slot.SetIndex << " option " << slot.Option;
    }
}

TEST_F(SetBonusesTest, PiecesInTwoPowersDoNotCombine) {
    CountingSet();
    SlotPieces(RestPower, 1);
    SlotPieces(HoverPower, 1);
    At(RestPower).Active = At(HoverPower).Active = true;
    Calculate(RestPower);
    Calculate(HoverPower);
    Total();
    EXPECT_DOUBLE_EQ(Totals()[bpRechargeIncrease], 0.0);
}

TEST_F(SetBonusesTest, BonusPieceCountsLikeASetBonus) {
    EnhOptRecord& piece = IOSet(11, true).Options[1];
    piece.Bonus = true;
    piece.RechargeIncrease = 0.1;
    piece.AccuracyIncrease = 0.2;
    piece.ToHitIncrease = 0.3;
    piece.PsionicIncrease = 0.4;
    piece.Regen = 0.5; // an active effect: not for a bonus piece
    SlotPieces(RestPower, 1);
    Calculate(RestPower);
    const PowerRecord& bonus = Power(RestPower)[SetBonus];
    EXPECT_DOUBLE_EQ(bonus.RechargeIncrease, 0.1);
    EXPECT_DOUBLE_EQ(bonus.AccuracyIncrease, 0.2);
    EXPECT_DOUBLE_EQ(bonus.ToHitIncrease, 0.3);
    EXPECT_DOUBLE_EQ(bonus.Resistance[dtPsionic], 0.4);
    EXPECT_TRUE(At(RestPower).HasSetBonus);
    EXPECT_EQ(Power(RestPower)[ActiveBonus], BlankPower);
}

TEST_F(SetBonusesTest, OtherPiecesApplyWhileThePowerRuns) {
    EnhSetRecord& set = IOSet(11, true);
    set.Options[1].DefenceIncrease = 0.03;
    set.Options[1].Regen = 0.25;
    set.Options[1].Duration = 10;
    set.Options[2].Regen = 0.5;
    set.Options[2].Duration = 20;
    set.Options[2].AccuracyIncrease = 0.05;
    set.Options[2].ToHitIncrease = 0.06;
    set.Options[2].PsionicIncrease = 0.07;
    set.Options[3].VillainRecharge = 0.2;
    set.Options[3].Chance = 0.15;
    BaseOf(RestPower).Cap = 5;
    SlotPieces(RestPower, 3);
    Calculate(RestPower);

    const PowerRecord& active = Power(RestPower)[ActiveBonus];
    for (int i = 0; i < DamageTypeCount; ++i)
        EXPECT_DOUBLE_EQ(active.Defence[i], i == dtToxic ? 0.0 : 0.03) << "type " << i;
    for (double d : active.PositionDefence) EXPECT_DOUBLE_EQ(d, 0.03);
    EXPECT_DOUBLE_EQ(active.Regen, 0.75);
    EXPECT_DOUBLE_EQ(active.Duration, 0.0); // the last counted piece's duration
    EXPECT_DOUBLE_EQ(active.AccuracyIncrease, 0.05);
    EXPECT_DOUBLE_EQ(active.ToHitIncrease, 0.06);
    EXPECT_DOUBLE_EQ(active.Resistance[dtPsionic], 0.07);
    EXPECT_DOUBLE_EQ(active.VillainRecharge, 0.2);
    EXPECT_EQ(active.Cap, 5);
    EXPECT_DOUBLE_EQ(active.Accuracy, 0.15);
    // Three pieces earn the set's bonuses, but none of the pieces is a bonus piece.
    EXPECT_TRUE(At(RestPower).HasSetBonus);

    At(RestPower).Slots[3] = {};
    Calculate(RestPower);
    EXPECT_DOUBLE_EQ(Power(RestPower)[ActiveBonus].Duration, 20.0);
    EXPECT_DOUBLE_EQ(Power(RestPower)[ActiveBonus].VillainRecharge, 0.0);
    EXPECT_EQ(Power(RestPower)[ActiveBonus].Cap, 0);
}

TEST_F(SetBonusesTest, InherentPowersAlwaysIncludeAlwaysOnPowersNever) {
    struct Case {
        bool inherent, alwaysOn, includeBefore, includeAfter;
    };
    const Case cases[] = {{true, false, false, true},
                          {false, true, true, false},
                          {true, true, false, true},
                          {false, false, true, true},
                          {false, false, false, false}};
    for (const auto& tc : cases) {
        BaseOf(RestPower).Inherent = tc.inherent;
        BaseOf(RestPower).AlwaysOn = tc.alwaysOn;
        At(RestPower).IOSetInclude = tc.includeBefore;
        Calculate(RestPower);
        EXPECT_EQ(At(RestPower).IOSetInclude, tc.includeAfter)
            << "inherent " << tc.inherent << " always on " << tc.alwaysOn << " before " << tc.includeBefore;
    }
}

TEST_F(SetBonusesTest, TotalsPlaceEveryFieldAtItsPosition) {
    PowerRecord& bonus = Power(RestPower)[SetBonus];
    PowerRecord& active = Power(RestPower)[ActiveBonus];
    // Every field gets its own value; the ones the blocks do not hold must not appear.
    double next = 1;
    for (PowerRecord* r : {&bonus, &active}) {
        for (double* f : {&r->Heal, &r->Health, &r->RechargeIncrease, &r->AccuracyIncrease, &r->ToHitIncrease,
                          &r->Regen, &r->Fear, &r->VillainRecharge, &r->Accuracy, &r->Duration})
            *f = next++;
        for (double& f : r->Resistance) f = next++;
        for (double& f : r->Defence) f = next++;
        for (double& f : r->PositionDefence) f = next++;
        r->Cap = static_cast<int>(next++);
    }
    At(RestPower).Active = true;
    Total();

    BonusTotalsRecord expected{};
    expected[bpHeal] = bonus.Heal;
    expected[bpHealth] = bonus.Health;
    expected[bpRegen] = bonus.Regen;
    expected[bpFear] = bonus.Fear;
    for (auto [offset, r] : {std::pair{0, &bonus}, std::pair{BonusActive, &active}}) {
        expected[offset + bpRechargeIncrease] = r->RechargeIncrease;
        expected[offset + bpAccuracyIncrease] = r->AccuracyIncrease;
        expected[offset + bpToHitIncrease] = r->ToHitIncrease;
        for (int i = 0; i < DamageTypeCount; ++i) expected[offset + bpResistance + i] = r->Resistance[i];
        for (int i = 0; i < DamageTypeCount; ++i) expected[offset + bpDefence + i] = r->Defence[i];
        for (int i = 0; i < PositionTypeCount; ++i)
            expected[offset + bpPositionDefence + i] = r->PositionDefence[i];
    }
    expected[BonusActive + bpVillainRecharge] = active.VillainRecharge;
    expected[BonusActive + bpCap] = active.Cap;
    expected[BonusActive + bpChance] = active.Accuracy;
    for (int i = 0; i < 2 * BonusBlockSize; ++i) EXPECT_EQ(Totals()[i], expected[i]) << "position " << i;
}

TEST_F(SetBonusesTest, ActiveAndIncludedPowersFeedTheirBlocks) {
    struct Case {
        bool active, include;
        double setBlock, activeBlock;
    };
    const Case cases[] = {
        {false, false, 0, 0}, {true, false, 0.25, 0.5}, {false, true, 0.25, 0}, {true, true, 0.25, 0.5}};
    Power(RestPower)[SetBonus].RechargeIncrease = 0.25;
    Power(RestPower)[ActiveBonus].RechargeIncrease = 0.5;
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << "active " << tc.active << " include " << tc.include);
        At(RestPower).Active = tc.active;
        At(RestPower).IOSetInclude = tc.include;
        Total();
        EXPECT_DOUBLE_EQ(Totals()[bpRechargeIncrease], tc.setBlock);
        EXPECT_DOUBLE_EQ(Totals()[BonusActive + bpRechargeIncrease], tc.activeBlock);
    }

    // A power the player cannot have yet adds nothing, whatever its flags.
    At(RestPower).Active = At(RestPower).IOSetInclude = true;
    const int available = AvailableLevel[At(RestPower).PowerKey];
    ASSERT_GT(available, 1);
    Comparison().PlayerLevel = available - 1;
    Total();
    EXPECT_DOUBLE_EQ(Totals()[bpRechargeIncrease], 0.0);
    Comparison().PlayerLevel = available;
    Total();
    EXPECT_DOUBLE_EQ(Totals()[bpRechargeIncrease], 0.25);
}

TEST_F(SetBonusesTest, TotalsAddUpAcrossPowersAndProcsReplaceCapAndChance) {
    for (Where w : {RestPower, HoverPower, HastenPower}) {
        At(w).Active = true;
        Power(w)[SetBonus].Defence[dtFire] = 0.03; // identical bonuses stack without limit
    }
    PowerRecord& first = Power(RestPower)[ActiveBonus];
    first.VillainRecharge = 0.1;
    first.Cap = 3;
    first.Accuracy = 0.2;
    PowerRecord& second = Power(HastenPower)[ActiveBonus];
    second.VillainRecharge = 0.05;
    second.Cap = 10;
    second.Accuracy = 0.4;
    At(HealthPower).Active = true;
    Power(HealthPower)[ActiveBonus].Cap = 99; // no recharge slow: its cap is not taken
    Total();
    EXPECT_DOUBLE_EQ(Totals()[FireDefenceTotal], 0.03 + 0.03 + 0.03);
    EXPECT_DOUBLE_EQ(Totals()[BonusActive + bpVillainRecharge], 0.1 + 0.05);
    EXPECT_DOUBLE_EQ(Totals()[BonusActive + bpCap], 10.0);
    EXPECT_DOUBLE_EQ(Totals()[BonusActive + bpChance], 0.4);
}

TEST_F(SetBonusesTest, EmptyPositionsAndOddCoordinatesAreSkipped) {
    At(RestPower).PowerIndex = 0;
    At(RestPower).Active = true;
    Power(RestPower)[SetBonus].RechargeIncrease = 1.0; // power 0: never read
    Calculate(RestPower);
    Total();
    EXPECT_DOUBLE_EQ(Totals()[bpRechargeIncrease], 0.0);
    At(HoverPower).PowerKey = PowerKeyCount + 1;
    At(HoverPower).Active = true;
    Total();
    CalculateIOBonus(*ws, 0, 1, 1, 1);
    CalculateIOBonus(*ws, C, 1, 0, 1);
    TotalIOBonuses(*ws, 4, 1);
    TotalIOBonuses(*ws, C, 30);
    EXPECT_DOUBLE_EQ(Totals()[bpRechargeIncrease], 0.0);
}

} // namespace
} // namespace vt::test
