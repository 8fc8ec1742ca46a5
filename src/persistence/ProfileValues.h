// Reading and writing the program's own profile files: bounded in size, with
// integers kept to the 32-bit fields they fill, and read-only files respected.
#pragma once

#include "common/IniFile.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vt {

// The fullest comparison file is under 100 KiB and a preferences file a few
// KiB; a larger file is not one of ours and is refused rather than held in
// memory line by line.
inline constexpr std::uintmax_t MaxProfileBytes = 256u << 10;

// Reads path into ini; false (with the reason) when it is missing, unreadable
// or larger than MaxProfileBytes.
bool LoadProfile(const std::filesystem::path& path, IniFile& ini, std::string& error);

// Writes ini over path; false (with the reason) when nothing could be written.
// An existing file we may not write to stays as it is: the replacement is
// renamed into place, which the file's own permissions would not stop.
bool SaveProfile(const IniFile& ini, const std::filesystem::path& path, std::string& error);

// An integer key that does not fit 32 bits reads as def, like any other value
// that is not a number.
std::int32_t ReadInt32(const IniFile& ini, std::string_view section, std::string_view key, std::int32_t def);

} // namespace vt
