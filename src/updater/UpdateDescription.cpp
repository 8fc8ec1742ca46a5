#include "updater/UpdateDescription.h"

#include "common/IniFile.h"
#include "common/NumberText.h"
#include "updater/UpdateCrypto.h"

#include <algorithm>
#include <cctype>

namespace vt {

namespace {

std::string ToLower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<UpdateEntry> ParseEntry(std::string_view text) {
    const auto first = text.find(',');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = text.find(',', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto third = text.find(',', second + 1);
    if (third == std::string_view::npos) return std::nullopt;
    UpdateEntry entry{
        std::string(text.substr(0, first)), std::string(text.substr(first + 1, second - first - 1)),
        std::string(text.substr(second + 1, third - second - 1)), std::string(text.substr(third + 1))};
    if (!IsBareFileName(entry.name) || !IsBareFileName(entry.archive) || !IsSha256Hex(entry.sha256))
        return std::nullopt;
    entry.sha256 = ToLower(entry.sha256);
    return entry;
}

} // namespace

bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

std::optional<UpdateDescription> ReadUpdateDescription(std::string_view text, std::string_view signatureHex,
                                                       std::string_view publicKeyHex) {
    if (!VerifyDetached(text, signatureHex, publicKeyHex)) return std::nullopt;
    const IniFile ini(text);
    UpdateDescription description;
    description.version = ini.ReadString("Header", "Version", "");
    if (description.version.empty()) return std::nullopt;
    const long long count = ini.ReadInteger("Header", "FileCount", 0);
    // A count beyond the entries present ends at the first missing one, so a
    // hostile count costs no more than the text's own size.
    for (long long i = 1; i <= count; ++i) {
        auto entry = ParseEntry(ini.ReadString("Files", std::to_string(i), ""));
        if (!entry) return std::nullopt;
        description.entries.push_back(std::move(*entry));
    }
    return description;
}

std::string UpdateDescriptionText(const UpdateDescription& description) {
    IniFile ini;
    ini.WriteString("Header", "Version", description.version);
    ini.WriteInteger("Header", "FileCount", static_cast<long long>(description.entries.size()));
    for (std::size_t i = 0; i < description.entries.size(); ++i) {
        const auto& e = description.entries[i];
        ini.WriteString("Files", std::to_string(i + 1),
                        e.name + "," + e.archive + "," + e.size + "," + e.sha256);
    }
    return ini.Text();
}

std::optional<std::int64_t> ParseArchiveSize(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto value = ParseInteger(text);
    if (!value || *value <= 0) return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

} // namespace vt
