// What the power grid shows for a power, a slot and an invention-set marker:
// on or off, the level and unique mark of a slot, its tooltip. The window only
// asks and draws.
#pragma once

#include "model/Records.h"

#include <string>
#include <string_view>

namespace vt {

struct Workspace;

struct PowerPicture {
    bool Shown = false;
    bool On = false;
    int PowerKey = 0;

    bool operator==(const PowerPicture&) const = default;
};

struct SlotPicture {
    bool Shown = false;
    bool Empty = true;
    bool On = false;
    EnhSlotRecord Slot;
    int Level = 0; // the enhancement's level as drawn, filled slots only
    bool Unique = false;
    std::string Tooltip; // Hamidon-type and invention slots only

    bool operator==(const SlotPicture&) const = default;
};

struct MarkerPicture {
    bool Shown = false;
    bool Include = false;

    bool operator==(const MarkerPicture&) const = default;
};

inline constexpr std::string_view NotValidTooltip = "*** NOT VALID ***";

// The power is on when switched on and the player is at least the level the
// power becomes available at.
bool PowerIsOn(const Workspace& ws, int c, const BuildSlotRecord& position);

// The level of a filled slot's enhancement: the player level plus the slot's
// relative level, kept in the grade's level range and put onto its steps.
int SlotEnhancementLevel(const Workspace& ws, int c, const EnhSlotRecord& slot);

bool SlotIsOn(const Workspace& ws, int c, const BuildSlotRecord& position, const EnhSlotRecord& slot);

// Set name and option name of a Hamidon-type or invention slot; empty for the
// other grades.
std::string SlotTooltip(const Workspace& ws, int c, const EnhSlotRecord& slot);

bool SlotIsUnique(const Workspace& ws, int c, const EnhSlotRecord& slot);

// The marker is offered for an inactive power that earns set bonuses and whose
// bonuses are not fixed by being inherent or always on.
bool MarkerShown(const Workspace& ws, int c, const BuildSlotRecord& position, bool available);

PowerPicture PowerPictureOf(const Workspace& ws, int c, const BuildSlotRecord& position, bool available);
SlotPicture SlotPictureOf(const Workspace& ws, int c, const BuildSlotRecord& position, int k,
                          bool slotsAvailable);
MarkerPicture MarkerPictureOf(const Workspace& ws, int c, const BuildSlotRecord& position, bool available);

} // namespace vt
