// The pictures of the tray's icons, by the names of the picture library, and
// their hints.
#pragma once

#include "editor/TraySelection.h"
#include "model/Records.h"

#include <string>
#include <string_view>

namespace vt {

struct TrayIconPicture {
    bool Selected = false;
    std::string Frame;   // class and set icons: the frame the picture sits in
    std::string Picture; // drawn at (4, 4) over the frame, or the whole icon

    bool operator==(const TrayIconPicture&) const = default;
};

// Class, grade or level icon n; the dual and single origin icons follow the
// comparison's origin.
TrayIconPicture TrayIconPictureOf(TrayRow row, int n, bool selected, int origin);

// A set icon: the family's picture for Hamidon-type sets, the named set's own
// for invention sets above 10, the class picture for the generic inventions.
std::string SetIconPicture(int grade, int setIndex, const EnhSetRecord& set);

std::string SelectionFrame(bool selected);

// The short hint of class or grade icon n ("Accuracy|"); level icons have none.
std::string_view TrayIconHint(TrayRow row, int n);

} // namespace vt
