// Which signed update descriptions may be installed over what is installed:
// never an older one, and one of the same sequence only when it is the very
// description installed (a Repair), so that no description signed earlier can
// take an installation back.
#pragma once

#include "updater/UpdateDescription.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

// What the install record keeps of the update last installed.
struct InstalledUpdate {
    std::string Version;
    // The highest sequence installed; a fresh installation's record carries its
    // release's own.
    std::int64_t Sequence = 0;
    // SHA-256 (hex) of the description installed with that sequence; empty
    // when the installation has never been updated.
    std::string DescriptionSha256;
};

// The record's sequence, but never below the one this program was built with:
// a record that lost its sequence (or never had one) rolls nothing back.
std::int64_t SequenceFloor(const InstalledUpdate& installed);

// Whether the description (read from text) may be installed here. At the
// floor it must be the installed description's bytes; an installation never
// updated knows no bytes, and accepts there only its own version.
bool MayInstall(const UpdateDescription& description, std::string_view text,
                const InstalledUpdate& installed);

} // namespace vt
