// One edit of an entry's build as the advisor offers it: a click on a power,
// or one enhancement placed into one slot, and how it is made through the
// same calls as the click it stands for.
#pragma once

#include "model/Records.h"

#include <string>

namespace vt {

class BuildEditor;
class SelectionTray;

enum class ChangeKind { PowerOn, PowerOff, FillSlot, ReplaceSlot };

// A click on the power at (Column, Position), or Enhancement placed into its
// slot Slot: exactly that class, grade, level, set and option.
struct BuildChange {
    ChangeKind Kind = ChangeKind::PowerOn;
    int Column = 0;
    int Position = 0;
    int Slot = 0;
    EnhSlotRecord Enhancement{};

    bool operator==(const BuildChange&) const = default;
};

// Another power a change switches on or off (the exclusion rules, a power that
// brings its partner along).
struct SideEffect {
    int Column = 0;
    int Position = 0;
    int PowerIndex = 0;
    bool On = false;

    bool operator==(const SideEffect&) const = default;
};

// Makes the change on the current build: the power clicked, or the enhancement
// picked up into the tray and the slot clicked. The tray is left exactly as it
// was (its choice and what its sets remember). False, and nothing clicked,
// when the tray cannot hold the change's enhancement as it stands; a refusal of
// the click itself is the editor's message as usual.
bool ApplyChange(BuildEditor& editor, SelectionTray& tray, const BuildChange& change);

// "Switch on", "Switch off", "Fill slot", "Replace slot".
std::string ChangeKindText(ChangeKind kind);

} // namespace vt
