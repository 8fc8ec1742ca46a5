// Enhanced values of a build's powers: slotted enhancements, global recharge
// and the set-bonus totals turned into each power's Enhanced and Strength
// variants, for one build position or a whole comparison.
#pragma once

namespace vt {

struct Workspace;

// One enhanced attribute: its value and its enhancement strength in percent.
struct EnhancedValue {
    double Value = 0;
    double Strength = 0;
};

// The recharge bonus every power of entry a gets: the entry's speed power while
// it is on, plus the recharge totals of both bonus blocks.
double GlobalRecharge(const Workspace& ws, int c, int a);

// Enhances one attribute of the power at a build position: enhClass is the
// class 1..7 or EnhRegen, base the attribute's Base value and part the share of
// it that enhancement scales.
EnhancedValue EnhValue(const Workspace& ws, int c, int a, int column, int position, int enhClass, double base,
                       double part);

// Recomputes the Enhanced and Strength variants of the power at a build
// position. A single edit (one click on a power or slot) first refreshes the
// position's set bonuses and recomputes the whole comparison when the edit
// changes a total other powers depend on.
void EnhancePower(Workspace& ws, int c, int a, int column, int position, bool singleEdit = false);

// Recomputes set bonuses, totals and enhanced values of every entry of
// comparison slot c.
void EnhancePowers(Workspace& ws, int c);

} // namespace vt
