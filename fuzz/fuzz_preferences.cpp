// The preferences reader on arbitrary bytes, then a write over the same text.
#include "common/IniFile.h"
#include "persistence/Preferences.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vt::IniFile ini(std::string_view(reinterpret_cast<const char*>(data), size));
    vt::Preferences prefs;
    vt::ReadPreferences(ini, prefs);
    vt::WritePreferences(ini, prefs, "/nonexistent-program-folder");
    vt::Preferences again;
    vt::ReadPreferences(vt::IniFile(ini.Text()), again);
    return 0;
}
