// The updater's settings from System.cohini, section "Update".
#pragma once

#include "common/IniFile.h"

#include <filesystem>
#include <string>

namespace vt {

struct UpdaterSettings {
    std::string baseUrl;      // key "URL"
    std::string publicKeyHex; // key "Public Key"
};

// Missing keys give the shipped defaults.
UpdaterSettings ReadUpdaterSettings(const IniFile& systemIni);

// From System.cohini in the program folder, or in the user's config folder when
// the program folder has none; defaults when neither can be read.
UpdaterSettings LoadUpdaterSettings(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& configFolder);

} // namespace vt
