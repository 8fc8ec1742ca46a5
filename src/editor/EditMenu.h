// The "Edit" menu: its captions and which entries are offered for the
// archetype on screen.
#pragma once

#include <string_view>

namespace vt {

struct Availability;

inline constexpr std::string_view CopyPoolPowersCaption = "Copy pool powers to all powersets";
inline constexpr std::string_view CopyScrapperPowersCaption =
    "Copy Scrapper primary powers to all Scrapper powersets";
inline constexpr std::string_view CopyBrutePowersCaption = "Copy Brute primary power to all Brute powersets";
inline constexpr std::string_view CopyStalkerPowersCaption =
    "Copy Stalker primary power to all Stalker powersets";
inline constexpr std::string_view CopyRestPowerCaption = "Copy Rest power to all powersets";
inline constexpr std::string_view IncludeIOCaption = "Set all powers to include IO set bonuses if inactive";
inline constexpr std::string_view ExcludeIOCaption =
    "Set all powers to not include IO set bonuses if inactive";

struct EditMenuState {
    bool CopyPoolPowers = false;
    bool CopyScrapperPowers = false;
    bool CopyBrutePowers = false;
    bool CopyStalkerPowers = false;
    bool CopyRestPower = false;
    bool IncludeIO = true;
    bool ExcludeIO = true;

    bool operator==(const EditMenuState&) const = default;
};

// The entries' enabled states for archetype entry at, given what the grid
// shows of it.
EditMenuState EditMenuEnabled(int at, const Availability& available);

} // namespace vt
