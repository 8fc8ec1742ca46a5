// The profile reader and writer on arbitrary bytes: reads and in-place writes
// must stay within the text and keep every line they do not touch.
#include "common/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vt::IniFile ini(text);
    for (const auto& section : ini.Sections()) {
        for (const auto& key : ini.Keys(section)) {
            (void)ini.ReadString(section, key, "");
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadFloat(section, key, 0.0);
        }
    }
    ini.WriteString("Main", "Title", "x");
    ini.WriteFloat("Ratio Melee", "Smash", 0.25);
    ini.DeleteKey("Main", "Title");
    ini.EraseSection("Ratio Melee");
    vt::IniFile again(ini.Text());
    (void)again.Text();
    return 0;
}
