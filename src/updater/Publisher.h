// The publisher's side of an update: compressed archives, the signed update
// description and version.dat, all in one folder ready for the web site.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vt {

struct PublishRequest {
    std::string Version;
    std::filesystem::path KeyFile; // the secret key made by keygen
    std::filesystem::path OutFolder;
    std::vector<std::filesystem::path> Files = {}; // installed under their file names
    // Nothing: one more than the highest of the last sequence signed with the
    // key, the description already in OutFolder and the sequence this release
    // was built with. A given one must be above the last signed.
    std::optional<std::int64_t> Sequence = std::nullopt;
};

struct PublishResult {
    bool Ok = false;
    std::string Error;
    std::vector<std::string> Archives; // in the order of the files
};

// The archive of a file on the web site and in the updater's download folder.
std::string ArchiveNameFor(const std::string& fileName);

PublishResult PublishUpdate(const PublishRequest& request);

} // namespace vt
