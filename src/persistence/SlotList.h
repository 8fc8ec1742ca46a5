// The text form of a power's six enhancement slots in a comparison file:
// "ACC(S0),ACC(S0),RECRED(S0),,," or "ACC(I(12.3)-1),,,,,".
#pragma once

#include "model/Records.h"

#include <string>
#include <string_view>

namespace vt {

using SlotList = OneBased<EnhSlotRecord, EnhSlotCount>;

// Six items, one per slot, always five commas. A slot whose class or grade is
// not one of the known ones is written empty.
std::string FormatSlotList(const SlotList& slots);

// Reads up to six items into slots; items after the sixth are ignored and
// missing ones are empty. A filled item sets Class, Grade and Level (and for
// Hamidon-type and invention pieces SetIndex and Option); an empty one sets only
// Class to 0. Returns false when an item is not empty and does not parse; that
// item is left empty and the rest are still read.
bool ParseSlotList(std::string_view text, SlotList& slots);

} // namespace vt
