#include "updater/InstallRecord.h"

#include "common/IniFile.h"

#include <system_error>

namespace vt {

namespace {

// Loads the file when there is one; false when it exists but cannot be read.
bool LoadIfPresent(const std::filesystem::path& file, IniFile& ini) {
    std::error_code ec;
    const bool present = std::filesystem::exists(file, ec);
    if (ec) return false;
    return !present || ini.Load(file);
}

constexpr const char* SequenceKey = "Update Sequence";
constexpr const char* DescriptionKey = "Update Description";

std::int64_t SequenceOf(const IniFile& ini) {
    const long long sequence = ini.ReadInteger("Uninstall", SequenceKey, 0);
    return sequence > 0 ? static_cast<std::int64_t>(sequence) : 0;
}

} // namespace

InstallRecord::InstallRecord(std::filesystem::path programFolder)
    : file_(std::move(programFolder) / InstallRecordFileName) {}

bool InstallRecord::Read(InstalledUpdate& installed) {
    IniFile ini;
    if (!LoadIfPresent(file_, ini)) return false;
    installed.Version = ini.ReadString("Uninstall", "DisplayVersion", "");
    installed.Sequence = SequenceOf(ini);
    installed.DescriptionSha256 = ini.ReadString("Uninstall", DescriptionKey, "");
    return true;
}

bool InstallRecord::Write(const InstalledUpdate& installed) {
    IniFile ini;
    if (!LoadIfPresent(file_, ini)) return false;
    ini.WriteString("Uninstall", "DisplayVersion", installed.Version);
    if (installed.Sequence >= SequenceOf(ini)) {
        ini.WriteString("Uninstall", SequenceKey, std::to_string(installed.Sequence));
        ini.WriteString("Uninstall", DescriptionKey, installed.DescriptionSha256);
    }
    return ini.Save(file_);
}

} // namespace vt
