#include "updater/UpdaterSettings.h"

#include "common/UpdateDefaults.h"

#include <system_error>

namespace vt {

UpdaterSettings ReadUpdaterSettings(const IniFile& systemIni) {
    return {systemIni.ReadString("Update", "URL", kDefaultUpdateUrl),
            systemIni.ReadString("Update", "Public Key", kDefaultUpdatePublicKey)};
}

UpdaterSettings LoadUpdaterSettings(const std::filesystem::path& programFolder,
                                    const std::filesystem::path& configFolder) {
    constexpr const char* kSystemFileName = "System.cohini";
    std::error_code ec;
    const auto file = std::filesystem::exists(programFolder / kSystemFileName, ec)
                          ? programFolder / kSystemFileName
                          : configFolder / kSystemFileName;
    IniFile ini;
    ini.Load(file);
    return ReadUpdaterSettings(ini);
}

} // namespace vt
