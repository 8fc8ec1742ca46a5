// The fixed texts the build editor shows the user.
#pragma once

#include <string_view>

namespace vt {

inline constexpr std::string_view NotAcceptedText = "Power does not accept that type of enhancement";
inline constexpr std::string_view NothingSelectedText =
    "An enhancement needs to be selected in the selection tray";
inline constexpr std::string_view SetPieceUsedText = "Set enhancement has already been used in power";
inline constexpr std::string_view UniqueUsedText = "Unique enhancement has already been used";

inline constexpr std::string_view TankerHoverText =
    "Unable to activate Hover for Stone Armor Tanker as Granite Armor and/or Rooted is active";
inline constexpr std::string_view TankerCombatJumpingText =
    "Unable to activate Combat Jumping for Stone Armor Tanker as Granite Armor and/or Rooted is active";
inline constexpr std::string_view BruteHoverText =
    "Unable to activate Hover for Stone Armor Brute as Granite Armor and/or Rooted is active";
inline constexpr std::string_view BruteCombatJumpingText =
    "Unable to activate Combat Jumping for Stone Armor Brute as Granite Armor and/or Rooted is active";

inline constexpr std::string_view SetOnAllText = "Set on all archetypes and powersets";

inline constexpr std::string_view SlotsUsedLabel = "Slots Used : ";
inline constexpr std::string_view SlotsAvailableLabel = "Slots Available : ";

} // namespace vt
