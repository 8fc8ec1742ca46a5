#include "updater/ReplayGuard.h"

#include "common/ProgramVersion.h"
#include "updater/UpdateCrypto.h"

#include <algorithm>

namespace vt {

std::int64_t SequenceFloor(const InstalledUpdate& installed) {
    return std::max(installed.Sequence, ReleaseSequence);
}

bool MayInstall(const UpdateDescription& description, std::string_view text,
                const InstalledUpdate& installed) {
    const std::int64_t floor = SequenceFloor(installed);
    if (description.Sequence != floor) return description.Sequence > floor;
    // The recorded hash belongs to the recorded sequence only.
    if (installed.Sequence == floor && !installed.DescriptionSha256.empty())
        return Sha256Hex(text) == installed.DescriptionSha256;
    return description.Version == installed.Version;
}

} // namespace vt
