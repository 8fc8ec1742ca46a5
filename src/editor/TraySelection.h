// The enhancement the next slot click places: class, grade, relative level and,
// for Hamidon-type and invention grades, a set and one of its options. One
// choice for the whole program, shared by both comparisons.
#pragma once

#include "model/Records.h"

#include <array>

namespace vt {

// The tray's level icons 1..7 stand for relative levels -3..+3.
inline constexpr int TrayLevelOffset = 4;
inline constexpr int TrayLevelCount = 7;

// The rows of icons in the tray.
enum class TrayRow { Class, Grade, Level };

struct TraySelection {
    int TrayClass = ecACC;
    int TrayGrade = egSO;
    int TrayLevel = TrayLevelOffset; // +0
    int TraySet = 0;
    int TrayOption = 0;
    std::array<int, OptionCount> TrayOptionMap{}; // option number of each row of the option list

    bool operator==(const TraySelection&) const = default;
};

// The enhancement a slot click places with this choice.
inline EnhSlotRecord PlacedBy(const TraySelection& tray) {
    return EnhSlotRecord{tray.TrayClass, tray.TrayGrade, tray.TrayLevel - TrayLevelOffset, tray.TraySet,
                         tray.TrayOption};
}

} // namespace vt
