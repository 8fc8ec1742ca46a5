#include "windows/PowerDetails.h"
#include "windows/ShortcutKeys.h"

#include "model/Tables.h"
#include "model/Workspace.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vt::test {
namespace {

constexpr int C = 1;
constexpr int At = 2;      // Tanker - Stone Armor
constexpr int Power = 101; // any power index; the view reads only the tables

class PowerDetailsTest : public ::testing::Test {
  protected:
    std::unique_ptr<Workspace> ws = MakeWorkspace();
    PowerRecord& V(Variant v) { return ws->Powers[C][Power][v]; }
    PowerView View(int mode, int power = Power) { return MakePowerView(*ws, C, At, power, mode); }
    std::string Text(const PowerView& view, int label) {
        return view.Labels[label].Visible ? view.Labels[label].Text : "(hidden)";
    }
};

TEST_F(PowerDetailsTest, LabelsTakeTheirSourceOfEachView) {
    V(Base).Recharge = 90;
    V(Base).Activation = 1.17;
    V(Base).Regen = 0.25;
    V(Base).Resistance[dtSmash] = -0.05;
    V(Base).Defence[dtFire] = 0.1;
    V(Enhanced).Defence[dtFire] = 0.123456;
    V(Enhanced).Regen = 0.3;
    V(ActiveBonus).Defence[dtFire] = 0.01;
    V(ActiveBonus).VillainRecharge = -0.2;
    V(Strength).Defence[dtFire] = 56.049;
    V(Strength).Recharge = 33.333;
    V(SetBonus).Defence[dtFire] = 0.025;
    V(SetBonus).Regen = 0.12;
    ws->BonusTotals[C][At][bpRegen] = 0.2;
    ws->BonusTotals[C][At][bpRechargeIncrease] = 0.075;

    const struct {
        int mode, power, label;
        std::string text;
    } cases[] = {
        {pmBase, Power, plRecharge, "90"},
        {pmBase, Power, plActivation, "1.17"},
        {pmBase, Power, plRegen, "+25%"},
        {pmBase, Power, ResistLabel(dtSmash), "-5%"},
        {pmBase, Power, DefenceLabel(dtFire), "10%"},
        {pmBase, Power, plAccuracy, "(hidden)"},
        // The active bonus counts only in the enhanced view.
        {pmBase, Power, plEnemyRecharge, "(hidden)"},
        {pmEnhanced, Power, plEnemyRecharge, "-20%"},
        {pmEnhanced, Power, DefenceLabel(dtFire), "13.346%"},
        {pmEnhanced, Power, plRegen, "+30%"},
        // Strengths are percentages already, rounded to 2 decimals, unsigned.
        {pmUplift, Power, DefenceLabel(dtFire), "56.05%"},
        {pmUplift, Power, plRecharge, "33.33%"},
        {pmUplift, Power, plActivation, "(hidden)"},
        {pmUplift, Power, plRegen, "(hidden)"},
        // Set bonuses: "+" only on the power row.
        {pmIOBonuses, Power, DefenceLabel(dtFire), "2.5%"},
        {pmIOBonuses, Power, plRegen, "+12%"},
        {pmIOBonuses, Power, plRecharge, "(hidden)"},
        // Over no power: the entry's totals, whatever the view.
        {pmBase, 0, plRegen, "+20%"},
        {pmUplift, 0, plRechargePlus, "7.5%"},
        {pmBase, 0, DefenceLabel(dtFire), "(hidden)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(View(c.mode, c.power), c.label), c.text)
            << "mode " << c.mode << " power " << c.power << " " << PowerLabelNames[c.label];
}

TEST_F(PowerDetailsTest, SuppressedPowerShowsScaledPercentagesAndItsNote) {
    V(Base).UnsuppressedMultiplier = 2;
    V(Base).Defence[dtFire] = 0.1;
    V(Base).Recharge = 60;
    const PowerView view = View(pmBase);
    EXPECT_EQ(Text(view, DefenceLabel(dtFire)), "20%");
    EXPECT_EQ(Text(view, plRecharge), "60"); // times are not scaled
    EXPECT_TRUE(view.Suppressed);
    EXPECT_EQ(view.Suppressed2, "(50% of values shown)");
    EXPECT_TRUE(view.RowVisible[prNote]);
    V(Base).UnsuppressedMultiplier = 3;
    EXPECT_EQ(View(pmBase).Suppressed2, "(33.33% of values shown)");
    EXPECT_FALSE(View(pmBase, 0).Suppressed);
}

TEST_F(PowerDetailsTest, CaptionsFollowThePowerOutsideTheSetBonusViews) {
    const struct {
        const char* what;
        void (*setUp)(PowerRecord&);
        int mode;
        std::string duration, health, player, resistance;
    } cases[] = {
        {"plain", [](PowerRecord&) {}, pmBase, "Duration", "Health", "Player", "Resistance"},
        {"fear aura", [](PowerRecord& p) { p.BaseLevel = 10; }, pmBase, "Fear", "Health", "Player",
         "Resistance"},
        {"fear aura, bonuses", [](PowerRecord& p) { p.BaseLevel = 10; }, pmIOBonuses, "Duration", "Health",
         "Player", "Resistance"},
        {"enemy damage", [](PowerRecord& p) { p.VillainDamage = -0.2; }, pmEnhanced, "Duration", "Damage",
         "Enemy", "Resistance"},
        {"to-hit debuff", [](PowerRecord& p) { p.ToHitDebuff = 0.1; }, pmBase, "Duration", "Health", "Enemy",
         "Resistance"},
        {"defence per enemy",
         [](PowerRecord& p) {
             p.DPV = true;
             p.Cap = 10;
         },
         pmBase, "Duration", "Health", "Player Max 10", "DPE Max 10"},
        {"resistance per enemy", [](PowerRecord& p) { p.RPV = true; }, pmBase, "Duration", "Health", "Player",
         "RPE"},
        {"uplift", [](PowerRecord& p) { p.RPV = true; }, pmUplift, "Duration", "Health", "Enhanced", "RPE"},
    };
    for (const auto& c : cases) {
        V(Base) = BlankPower;
        c.setUp(V(Base));
        const PowerView view = View(c.mode);
        EXPECT_EQ(view.DurationHeading, c.duration) << c.what;
        EXPECT_EQ(view.HealthHeading, c.health) << c.what;
        EXPECT_EQ(view.PlayerOrVillain, c.player) << c.what;
        EXPECT_EQ(view.ResistanceOrPV, c.resistance) << c.what;
    }
}

TEST_F(PowerDetailsTest, SpecialCaptionsSwitchTheRowsSources) {
    // Under "Damage" the health and recharge labels show the enemy effects in percent.
    V(Base).VillainDamage = -0.25;
    V(Base).VillainRecharge = -0.1;
    V(Base).Recharge = 120;
    PowerView view = View(pmBase);
    EXPECT_EQ(Text(view, plHealth), "-25%");
    EXPECT_EQ(Text(view, plRecharge), "-10%");

    // Under "DPE" the resistance row shows the defence per enemy, and no set bonus.
    V(Base) = BlankPower;
    V(Base).DPV = true;
    V(Base).DPVDefence[dtLethal] = 0.015;
    V(Base).Resistance[dtLethal] = 0.3;
    V(SetBonus).Resistance[dtLethal] = 0.02;
    EXPECT_EQ(Text(View(pmBase), ResistLabel(dtLethal)), "1.5%");
    EXPECT_EQ(Text(View(pmIOBonuses), ResistLabel(dtLethal)), "2%");

    // A fear aura lasts longer at higher player levels.
    V(Base) = BlankPower;
    V(Base).Duration = 10;
    V(Base).BaseLevel = 10;
    V(Base).LevelIncrease = 0.05;
    ws->Comparisons[C].PlayerLevel = 30;
    EXPECT_EQ(Text(View(pmBase), plDuration), "20");
}

TEST_F(PowerDetailsTest, TotalsViewNamesTheArchetypeAndLeavesTheModeButtonAlone) {
    ws->BonusTotals[C][At][bpFear] = 0.05;
    const PowerView totals = View(pmEnhanced, 0);
    EXPECT_EQ(totals.Title, "Total IO Set Bonuses for " + std::string(ArchetypeLongNames[At]));
    EXPECT_EQ(totals.ModeCaption, "IO Set Bonuses");
    EXPECT_FALSE(totals.ModeEnabled);
    EXPECT_EQ(totals.DurationHeading, "Fear");
    EXPECT_EQ(Text(totals, plDuration), "+5%");

    const PowerView power = View(pmUplift);
    EXPECT_EQ(power.Title, PowerTitle(PowerNames()[Power]));
    EXPECT_EQ(power.ModeCaption, "Enhancement Uplift");
    EXPECT_TRUE(power.ModeEnabled);
    EXPECT_EQ(PowerTitle("Rock Armor (Tanker)"), "Power - Rock Armor ");
    EXPECT_EQ(PowerTitle("Hasten"), "Power - Hasten");
}

TEST_F(PowerDetailsTest, HeightLeavesOutTheRowsWithNothingShown) {
    EXPECT_EQ(View(pmBase).Height(false), 72); // nothing at all
    EXPECT_EQ(View(pmBase).Height(true), 154);
    V(Base).Defence[dtFire] = 0.1;
    EXPECT_EQ(View(pmBase).Height(false), 72 + 32); // the types heading and the defence row
    V(Base).Recharge = 10;
    V(Base).PositionDefence[ptMelee] = 0.05;
    const PowerView view = View(pmBase);
    EXPECT_TRUE(view.RowVisible[prHeader] && view.RowVisible[prPower] && view.RowVisible[prPositionsHeader]);
    EXPECT_FALSE(view.RowVisible[prResistance] || view.RowVisible[prSecond] || view.RowVisible[prNote]);
    EXPECT_EQ(view.Height(false), 72 + 32 + 32 + 32);
    // A power without slots has no uplift at all.
    EXPECT_EQ(View(pmUplift).Height(false), 72);
}

TEST_F(PowerDetailsTest, FirstHeadingsShowWithAnyRowTheyHead) {
    // Each case fills one row below the first headings and none of the power row.
    const struct {
        const char* what;
        int mode;
        Variant variant;
        double PowerRecord::*field;
        PowerRow row;
    } cases[] = {
        {"accuracy of all powers", pmIOBonuses, SetBonus, &PowerRecord::AccuracyIncrease, prAllPowers},
        {"recharge of all powers", pmBase, Base, &PowerRecord::RechargeIncrease, prAllPowers},
        {"enemy recharge", pmEnhanced, ActiveBonus, &PowerRecord::VillainRecharge, prEnemy},
    };
    for (const auto& c : cases) {
        V(Base) = V(SetBonus) = V(ActiveBonus) = BlankPower;
        V(c.variant).*c.field = 0.06;
        const PowerView view = View(c.mode);
        EXPECT_TRUE(view.RowVisible[c.row]) << c.what;
        EXPECT_FALSE(view.RowVisible[prPower]) << c.what;
        EXPECT_TRUE(view.RowVisible[prHeader]) << c.what;
        EXPECT_EQ(view.Height(false), 72 + 16 + 16) << c.what;
    }
}

TEST(PowerWindowState, LockPinAndModesDecideWhatIsShown) {
    PowerWindowState s;
    EXPECT_FALSE(s.NextMode()); // nothing shown yet
    s.HoverPower = 7;
    EXPECT_TRUE(s.ChoosePower(false));
    EXPECT_FALSE(s.ChoosePower(false)); // same power, nothing to redraw
    EXPECT_TRUE(s.ChoosePower(true));
    EXPECT_TRUE(s.NextMode());
    EXPECT_EQ(s.Mode, pmEnhanced);

    // The lock catches the hovered power; moving on changes nothing.
    s.Lock();
    s.HoverPower = 9;
    EXPECT_FALSE(s.ChoosePower(false));
    EXPECT_EQ(s.ShownPower, 7);
    s.Unlock();
    EXPECT_TRUE(s.ChoosePower(false));
    EXPECT_EQ(s.ShownPower, 9);

    // A right click pins, a second one on the same power releases, one on
    // another power moves the pin.
    s.PinToggle(9);
    s.HoverPower = 0;
    s.ChoosePower(false);
    EXPECT_EQ(s.ShownPower, 9);
    s.PinToggle(4);
    EXPECT_EQ(s.PowerToShow(), 4);
    s.PinToggle(4);
    EXPECT_FALSE(s.Locked);
    EXPECT_EQ(s.PowerToShow(), 0);

    // Locked on no power, the mode button does nothing; a shortcut still picks a view.
    s.PinToggle(0);
    EXPECT_FALSE(s.NextMode());
    EXPECT_TRUE(s.SelectMode(pmIOBonuses));
    EXPECT_FALSE(s.SelectMode(pmIOBonuses));
    s.Unlock();
    s.HoverPower = 3;
    s.ChoosePower(false);
    EXPECT_TRUE(s.NextMode());
    EXPECT_EQ(s.Mode, pmBase); // 4 wraps to 1
}

TEST(ShortcutKeys, OnlyWithCtrl) {
    const struct {
        ShortcutKey key;
        bool ctrl;
        ShortcutAction action;
    } cases[] = {
        {ShortcutKey::Plus, true, {ShortcutKind::Expand}},
        {ShortcutKey::Minus, true, {ShortcutKind::Contract}},
        {ShortcutKey::B, true, {ShortcutKind::Mode, 1}},
        {ShortcutKey::E, true, {ShortcutKind::Mode, 2}},
        {ShortcutKey::U, true, {ShortcutKind::Mode, 3}},
        {ShortcutKey::I, true, {ShortcutKind::Mode, 4}},
        {ShortcutKey::I, false, {}},
        {ShortcutKey::Other, true, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortcutFor(c.key, c.ctrl), c.action) << static_cast<int>(c.key);
}

} // namespace
} // namespace vt::test
