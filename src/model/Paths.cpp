#include "model/Paths.h"

namespace vt {

namespace {

// Files written by the Windows builds store "\" folders; such a name has a folder
// part too and is kept as written rather than glued onto the program folder.
bool HasFolderPart(const std::string& name) {
    return name.find_first_of("/\\") != std::string::npos;
}

// The folder without a trailing separator and without "." or ".." steps, so
// "/opt/veltrane/" and "/opt/veltrane" compare equal.
std::filesystem::path NormalFolder(const std::filesystem::path& folder) {
    std::filesystem::path normal = folder.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

} // namespace

std::string AbsolutePath(const std::string& name, const std::filesystem::path& programFolder) {
    // An empty name stands for "no file"; it must not turn into the folder itself.
    if (name.empty() || HasFolderPart(name)) return name;
    return (programFolder / name).string();
}

std::string RelativePath(const std::string& path, const std::filesystem::path& programFolder) {
    const std::filesystem::path file(path);
    if (!file.has_filename() || !file.has_parent_path()) return path;
    if (NormalFolder(file.parent_path()) != NormalFolder(programFolder)) return path;
    return file.filename().string();
}

} // namespace vt
