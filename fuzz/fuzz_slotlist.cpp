// The slot-list grammar on arbitrary text: parsing never reads past the text,
// and what it keeps writes back to a list that parses to the same slots.
#include "persistence/SlotList.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vt::SlotList slots{};
    vt::ParseSlotList(std::string_view(reinterpret_cast<const char*>(data), size), slots);
    const std::string written = vt::FormatSlotList(slots);
    vt::SlotList again{};
    if (!vt::ParseSlotList(written, again)) std::abort();
    if (vt::FormatSlotList(again) != written) std::abort();
    return 0;
}
