#include "model/EnhancePowers.h"

#include "BuildFixture.h"
#include "model/EnhanceValues.h"

namespace vt::test {
namespace {

class EnhancePowersTest : public BuildFixture {
  protected:
    void Enhance(Where w, bool singleEdit = false) {
        EnhancePower(*ws, C, w.Entry, w.Column, w.Position, singleEdit);
    }

    // Hasten on, running half of the time and granting 0.7 recharge: with no
    // slots its own recharge is 324 - 120 * 0.7 = 240 s.
    void HastenRunningHalfTheTime() {
        PowerRecord& hasten = BaseOf(HastenPower);
        hasten.Recharge = 324;
        hasten.Duration = 120;
        hasten.RechargeIncrease = 0.7;
        At(HastenPower).Active = true;
    }

    // Two pieces of set 11 in the Health pool power, which then earns the
    // set's two-piece bonus while active.
    EnhBonusRecord& TwoPieceBonusInHealthPower() {
        EnhSetRecord& set = IOSet(11, true);
        Slot(HealthPower, 1, ecHEAL, egIO, 0, 11, 1);
        Slot(HealthPower, 2, ecHEAL, egIO, 0, 11, 2);
        At(HealthPower).Active = true;
        return set.Bonuses[2];
    }
};

TEST_F(EnhancePowersTest, EachAttributeTakesItsClass) {
    PowerRecord& base = BaseOf(RestPower);
    base.Recharge = 100;
    base.Regen = 0.5;
    base.RegenEnhanceable = 0.25;
    base.Heal = 0.4;
    base.RegenPV = 0.1;
    base.Health = 0.3;
    base.HealthEnhanceable = 0.2;
    base.Accuracy = 1.2;
    base.ToHitDebuff = 0.05;
    base.Duration = 30;
    base.Stack = true;
    base.Defence[dtFire] = 0.1;
    base.DPVDefence[dtCold] = 0.02;
    base.PositionDefence[ptMelee] = 0.15;
    base.Resistance[dtSmash] = 0.3;
    base.VillainDamage = 0.9; // not enhanced
    Slot(RestPower, 1, ecACC, egSO);
    Slot(RestPower, 2, ecHEAL, egSO);
    Slot(RestPower, 3, ecRECRED, egSO);
    Slot(RestPower, 4, ecDEFBUF, egSO);
    Slot(RestPower, 5, ecDAMRES, egSO);
    Slot(RestPower, 6, ecFEAR, egSO);
    Enhance(RestPower);

    const PowerRecord& e = EnhancedOf(RestPower);
    EXPECT_DOUBLE_EQ(e.Recharge, 100 / 1.333);
    EXPECT_DOUBLE_EQ(e.Regen, 0.5 + 0.25 * 0.333);
    EXPECT_DOUBLE_EQ(e.Heal, 0.4 + 0.4 * 0.333);
    EXPECT_DOUBLE_EQ(e.RegenPV, 0.1 + 0.1 * 0.333);
    EXPECT_DOUBLE_EQ(e.Health, 0.3 + 0.2 * 0.333);
    EXPECT_DOUBLE_EQ(e.Accuracy, 1.2 * 1.333);
    EXPECT_DOUBLE_EQ(e.ToHitDebuff, 0.05);
    EXPECT_DOUBLE_EQ(e.Duration, 30 + 30 * 0.333);
    EXPECT_DOUBLE_EQ(e.Defence[dtFire], 0.1 + 0.1 * 0.2);
    EXPECT_DOUBLE_EQ(e.DPVDefence[dtCold], 0.02 + 0.02 * 0.2);
    EXPECT_DOUBLE_EQ(e.PositionDefence[ptMelee], 0.15 + 0.15 * 0.2);
    EXPECT_DOUBLE_EQ(e.Resistance[dtSmash], 0.3 + 0.3 * 0.2);
    EXPECT_DOUBLE_EQ(e.VillainDamage, 0.9);

    const PowerRecord& s = StrengthOf(RestPower);
    EXPECT_DOUBLE_EQ(s.Recharge, 33.3);
    EXPECT_DOUBLE_EQ(s.Heal, 33.3);
    EXPECT_DOUBLE_EQ(s.Regen, 33.3);
    EXPECT_DOUBLE_EQ(s.Defence[dtToxic], 20.0);
    EXPECT_DOUBLE_EQ(s.Resistance[dtPsionic], 20.0);
    EXPECT_DOUBLE_EQ(s.ToHitDebuff, 0.0);

    base.DefenceEnhanceable = false;
    base.ResistanceEnhanceable = false;
    Enhance(RestPower);
    EXPECT_DOUBLE_EQ(EnhancedOf(RestPower).Defence[dtFire], 0.1);
    EXPECT_DOUBLE_EQ(EnhancedOf(RestPower).PositionDefence[ptMelee], 0.15);
    EXPECT_DOUBLE_EQ(EnhancedOf(RestPower).Resistance[dtSmash], 0.3);
    EXPECT_DOUBLE_EQ(StrengthOf(RestPower).Defence[dtFire], 0.0);
    EXPECT_DOUBLE_EQ(StrengthOf(RestPower).Resistance[dtSmash], 0.0);
}

TEST_F(EnhancePowersTest, DiversifiedStrengthIsStoredInPercent) {
    Comparison().ED = true;
    BaseOf(RestPower).Accuracy = 1.0;
    for (int k = 1; k <= 3; ++k) Slot(RestPower, k, ecACC, egSO);
    Enhance(RestPower);
    EXPECT_DOUBLE_EQ(StrengthOf(RestPower).Accuracy, 94.93);
    EXPECT_DOUBLE_EQ(EnhancedOf(RestPower).Accuracy, 1.9493);
}

TEST_F(EnhancePowersTest, HastenShareSpeedsUpOtherPowers) {
    HastenRunningHalfTheTime();
    BaseOf(RestPower).Recharge = 60;
    EnhancePowers(*ws, C);
    EXPECT_DOUBLE_EQ(EnhancedOf(HastenPower).Recharge, 240.0);
    EXPECT_DOUBLE_EQ(EnhancedOf(RestPower).Recharge, 60 * 0.5 / 1.7 + 60 * 0.5 / 1);
    EXPECT_NEAR(EnhancedOf(RestPower).Recharge, 47.65, 0.005);

    At(HastenPower).Active = false;
    EnhancePowers(*ws, C);
    EXPECT_DOUBLE_EQ(EnhancedOf(RestPower).Recharge, 60.0);
}

TEST_F(EnhancePowersTest, HastenOwnRechargeWithSlots) {
    PowerRecord& hasten = BaseOf(HastenPower);
    hasten.Recharge = 450;
    hasten.Duration = 120;
    hasten.RechargeIncrease = 0.7;
    for (int k = 1; k <= 3; ++k) Slot(HastenPower, k, ecRECRED, egSO);
    EnhancePowers(*ws, C);
    const double e = 1 + 0.999;
    EXPECT_DOUBLE_EQ(EnhancedOf(HastenPower).Recharge, 120 + (450 - 120 * (e + 0.7)) / e);
}

TEST_F(EnhancePowersTest, WholeComparisonEnhancesHastenBeforeTheRest) {
    HastenRunningHalfTheTime();
    BaseOf(RestPower).Recharge = 60;
    EnhancePowers(*ws, C);
    // The Rest power comes before Hasten in the build; it must still see
    // Hasten's new enhanced recharge (running a quarter of the time now).
    BaseOf(HastenPower).Recharge = 564;
    EnhancePowers(*ws, C);
    EXPECT_DOUBLE_EQ(EnhancedOf(HastenPower).Recharge, 480.0);
    EXPECT_DOUBLE_EQ(EnhancedOf(RestPower).Recharge, 60 * 0.25 / 1.7 + 60 * (1 - 0.25) / 1);
}

TEST_F(EnhancePowersTest, SpeedPowerOfFourEntries) {
    const Where speedPowers[] = {{2, 1, 8}, {9, 2, 5}, {19, 2, 5}, {22, 2, 6}};
    for (const Where& speed : speedPowers) {
        SCOPED_TRACE(testing::Message() << "entry " << speed.Entry);
        const Where other{speed.Entry, 3, 1};
        BaseOf(speed).RechargeIncrease = 0.25;
        BaseOf(other).Recharge = 100;
        Enhance(other);
        EXPECT_DOUBLE_EQ(EnhancedOf(other).Recharge, 100.0);
        At(speed).Active = true;
        EXPECT_DOUBLE_EQ(GlobalRecharge(*ws, C, speed.Entry), 0.25);
        Enhance(other);
        EXPECT_DOUBLE_EQ(EnhancedOf(other).Recharge, 100 / 1.25);
    }
    // The same position in an entry without a speed power grants nothing.
    BaseOf({5, 1, 8}).RechargeIncrease = 0.25;
    At({5, 1, 8}).Active = true;
    EXPECT_DOUBLE_EQ(GlobalRecharge(*ws, C, 5), 0.0);
}

TEST_F(EnhancePowersTest, GlobalRechargeAddsBothRechargeTotals) {
    const Where quickness{9, 2, 5};
    BaseOf(quickness).RechargeIncrease = 0.25;
    At(quickness).Active = true;
    ws->BonusTotals[C][9][bpRechargeIncrease] = 0.125;
    ws->BonusTotals[C][9][BonusActive + bpRechargeIncrease] = 0.0625;
    EXPECT_DOUBLE_EQ(GlobalRecharge(*ws, C, 9), 0.4375);

    const Where other{9, 3, 1};
    BaseOf(other).Recharge = 100;
    Slot(other, 1, ecRECRED, egSO);
    Enhance(other);
    EXPECT_DOUBLE_EQ(EnhancedOf(other).Recharge, 100 / (1 + 0.333 + 0.4375));
    EXPECT_DOUBLE_EQ(StrengthOf(other).Recharge, 33.3); // global recharge is not strength
}

TEST_F(EnhancePowersTest, RechargeNotEnhanceableKeepsOnlyHastenShareAndFloor) {
    const Where quickness{9, 2, 5};
    const Where hasten{9, 3, 5};
    const Where other{9, 1, 1};
    BaseOf(quickness).RechargeIncrease = 0.25;
    At(quickness).Active = true;
    PowerRecord& base = BaseOf(other);
    base.Recharge = 60;
    base.RechargeEnhanceable = false;
    Slot(other, 1, ecRECRED, egSO);
    EnhancePowers(*ws, C);
    EXPECT_DOUBLE_EQ(EnhancedOf(other).Recharge, 60.0);
    EXPECT_DOUBLE_EQ(StrengthOf(other).Recharge, 0.0);

    BaseOf(hasten).Recharge = 324;
    BaseOf(hasten).Duration = 120;
    BaseOf(hasten).RechargeIncrease = 0.7;
    At(hasten).Active = true;
    EnhancePowers(*ws, C);
    // Hasten's own recharge does get the speed power: 120 + (324 - 120 * 1.95) / 1.25.
    const double o = 120 / (120 + (324 - 120 * 1.95) / 1.25);
    EXPECT_DOUBLE_EQ(EnhancedOf(other).Recharge, 60 * o / 1.7 + 60 * (1 - o) / 1);

    base.Duration = 90;
    base.Activation = 2;
    EnhancePowers(*ws, C);
    EXPECT_DOUBLE_EQ(EnhancedOf(other).Recharge, 88.0);
}

TEST_F(EnhancePowersTest, NonStackingPowerWaitsForItsEffectToEnd) {
    struct Case {
        bool stack;
        double duration;
        int hesitation;
        double expected;
    };
    const Case cases[] = {
        {false, 120, 0, 119.0},     {false, 120, 5, 114.0},      {true, 120, 0, 100 / 1.999},
        {false, 0, 0, 100 / 1.999}, {false, 40, 0, 100 / 1.999}, // effect ends before the power recharges
    };
    PowerRecord& base = BaseOf(RestPower);
    base.Recharge = 100;
    base.Activation = 1;
    for (int k = 1; k <= 3; ++k) Slot(RestPower, k, ecRECRED, egSO);
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << "stack " << tc.stack << " duration " << tc.duration
                                        << " hesitation " << tc.hesitation);
        base.Stack = tc.stack;
        base.Duration = tc.duration;
        Comparison().Hesitation = tc.hesitation;
        Enhance(RestPower);
        EXPECT_DOUBLE_EQ(EnhancedOf(RestPower).Recharge, tc.expected);
    }
}

TEST_F(EnhancePowersTest, SetBonusTotalsRaiseHealDurationAndAccuracyOnly) {
    EnhBonusRecord& bonus = TwoPieceBonusInHealthPower();
    bonus.Heal = 0.1;
    bonus.Fear = 0.2;
    bonus.AccuracyIncrease = 0.05;
    PowerRecord& base = BaseOf(RestPower);
    base.Heal = 0.5;
    base.Regen = 0.5;
    base.RegenEnhanceable = 0.5;
    base.Duration = 10;
    base.Stack = true;
    base.Accuracy = 1.0;
    Slot(RestPower, 1, ecHEAL, egSO);
    Slot(RestPower, 2, ecACC, egSO);
    EnhancePowers(*ws, C);

    const PowerRecord& e = EnhancedOf(RestPower);
    EXPECT_DOUBLE_EQ(e.Heal, 0.5 + 0.5 * 0.333 + 0.5 * 0.1);
    EXPECT_DOUBLE_EQ(e.Regen, 0.5 + 0.5 * 0.333); // regeneration gets no heal bonus
    EXPECT_DOUBLE_EQ(e.Duration, 10 + 10 * 0.2);
    EXPECT_DOUBLE_EQ(e.Accuracy, 1.0 * 1.333 + 1.0 * 0.05);
    EXPECT_DOUBLE_EQ(StrengthOf(RestPower).Heal, 33.3);
    EXPECT_DOUBLE_EQ(StrengthOf(RestPower).Accuracy, 33.3);
}

TEST_F(EnhancePowersTest, SingleEditRecomputesComparisonWhenASharedTotalChanges) {
    struct Case {
        const char* name;
        double EnhBonusRecord::*field;
    };
    const Case cases[] = {{"heal", &EnhBonusRecord::Heal},
                          {"recharge", &EnhBonusRecord::RechargeIncrease},
                          {"accuracy", &EnhBonusRecord::AccuracyIncrease},
                          {"fear", &EnhBonusRecord::Fear}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        ws = MakeWorkspace();
        EnhBonusRecord& bonus = TwoPieceBonusInHealthPower();
        bonus.*tc.field = 0.25;
        PowerRecord& rest = BaseOf(RestPower);
        rest.Heal = rest.Recharge = rest.Accuracy = rest.Duration = 1.0;
        rest.Stack = true;
        Slot(HealthPower, 2, ecNone, egNone); // only one piece so far
        EnhancePowers(*ws, C);
        const PowerRecord before = EnhancedOf(RestPower);

        Slot(HealthPower, 2, ecHEAL, egIO, 0, 11, 2); // the second piece completes the bonus
        Enhance(HealthPower, true);
        EXPECT_TRUE(At(HealthPower).HasSetBonus);
        EXPECT_NE(EnhancedOf(RestPower), before);
    }
}

TEST_F(EnhancePowersTest, SingleEditWithoutSharedChangeTouchesOnlyThePosition) {
    EnhBonusRecord& bonus = TwoPieceBonusInHealthPower();
    bonus.Defence[dtFire] = 0.05; // no other power's enhanced value depends on it
    BaseOf(RestPower).Recharge = 60;
    Slot(HealthPower, 2, ecNone, egNone);
    EnhancePowers(*ws, C);
    BaseOf(RestPower).Recharge = 30; // changed behind the arithmetic's back

    Slot(HealthPower, 2, ecHEAL, egIO, 0, 11, 2);
    Enhance(HealthPower, true);
    EXPECT_DOUBLE_EQ(ws->BonusTotals[C][1][FireDefenceTotal], 0.05);
    EXPECT_DOUBLE_EQ(EnhancedOf(RestPower).Recharge, 60.0);

    // Without a single edit, not even the position's set bonuses are redone.
    bonus.Defence[dtFire] = 0.5;
    Enhance(HealthPower);
    EXPECT_DOUBLE_EQ(ws->BonusTotals[C][1][FireDefenceTotal], 0.05);
}

TEST_F(EnhancePowersTest, SingleEditOfARechargeGrantingPowerRecomputesComparison) {
    HastenRunningHalfTheTime();
    At(HastenPower).Active = false;
    BaseOf(RestPower).Recharge = 60;
    EnhancePowers(*ws, C);
    EXPECT_DOUBLE_EQ(EnhancedOf(RestPower).Recharge, 60.0);

    At(HastenPower).Active = true;
    Enhance(HastenPower, true);
    EXPECT_DOUBLE_EQ(EnhancedOf(RestPower).Recharge, 60 * 0.5 / 1.7 + 60 * 0.5 / 1);
}

TEST_F(EnhancePowersTest, OutOfRangeCoordinatesAndEmptyPositionsAreIgnored) {
    const PowerRecord blank = ws->Powers[C][0][Enhanced];
    EnhancePower(*ws, 0, 1, 1, 1);
    EnhancePower(*ws, 4, 1, 1, 1, true);
    EnhancePower(*ws, C, 30, 1, 1, true);
    EnhancePower(*ws, C, 1, 4, 1);
    EnhancePower(*ws, C, 1, 1, 10);
    EnhancePowers(*ws, 0);
    EnhancePowers(*ws, 4);
    At(RestPower).PowerIndex = PowerCount + 1;
    EnhancePower(*ws, C, 1, 1, 1, true);
    EnhancePowers(*ws, C);
    EXPECT_EQ(ws->Powers[C][0][Enhanced], blank);
    EXPECT_EQ(EnhValue(*ws, C, 1, 1, 1, ecACC, 1.0, 1.0).Value, 0.0);
    EXPECT_EQ(GlobalRecharge(*ws, 0, 9), 0.0);
    EXPECT_EQ(GlobalRecharge(*ws, C, 30), 0.0);
}

} // namespace
} // namespace vt::test
