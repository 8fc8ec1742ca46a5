// A path stored in a file as a bare file name means the program folder.
#pragma once

#include <filesystem>
#include <string>

namespace vt {

// name without a folder part: programFolder / name; otherwise name unchanged.
std::string AbsolutePath(const std::string& name, const std::filesystem::path& programFolder);
// path whose folder is exactly programFolder: the bare file name; otherwise unchanged.
std::string RelativePath(const std::string& path, const std::filesystem::path& programFolder);

} // namespace vt
