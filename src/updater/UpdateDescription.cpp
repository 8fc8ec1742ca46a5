#include "updater/UpdateDescription.h"

#include "common/IniFile.h"
#include "common/NumberText.h"
#include "updater/UpdateCrypto.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

namespace vt {

namespace {

std::string ToLower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Digits only, no sign or blanks; zero allowed.
std::optional<std::int64_t> ParseCount(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto value = ParseInteger(text);
    if (!value || *value < 0) return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

constexpr const char* ExecutableFlag = "x";

// Splits "a,b,c,d,e" and "a,b,c,d,e,f" into their fields.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (auto comma = text.find(','); comma != std::string_view::npos; comma = text.find(',')) {
        fields.push_back(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    fields.push_back(text);
    return fields;
}

std::optional<UpdateEntry> ParseEntry(std::string_view text) {
    const auto fields = Fields(text);
    if (fields.size() != 5 && !(fields.size() == 6 && fields[5] == ExecutableFlag)) return std::nullopt;
    const auto decompressed = ParseCount(fields[4]);
    if (!IsInstallableName(fields[0]) || !IsInstallableName(fields[1]) || !IsSha256Hex(fields[3]) ||
        !decompressed)
        return std::nullopt;
    return UpdateEntry{std::string(fields[0]),          std::string(fields[1]), std::string(fields[2]),
                       ToLower(std::string(fields[3])), *decompressed,          fields.size() == 6};
}

// A decompressed file never lands where an archive is downloaded to.
bool NamesAreNotArchives(const std::vector<UpdateEntry>& entries) {
    std::set<std::string> archives;
    for (const auto& e : entries) archives.insert(ToLower(e.Archive));
    return std::none_of(entries.begin(), entries.end(),
                        [&](const UpdateEntry& e) { return archives.count(ToLower(e.Name)) != 0; });
}

} // namespace

std::string SignedDescriptionMessage(std::string_view text) {
    std::string message(DescriptionSignatureLabel);
    message.append(text);
    return message;
}

std::string SignUpdateDescription(std::string_view text, const SecretKey& secretKey) {
    const std::string signature = SignDetached(SignedDescriptionMessage(text), secretKey);
    return signature.empty() ? signature : signature + "\n";
}

bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

bool IsControlFileName(std::string_view name) {
    static constexpr std::array<std::string_view, 7> ControlFiles{
        "current.cohini", DescriptionFileName, SignatureFileName, "install.cohini",
        "System.cohini",  "update.cohini",     "veltrane.lock"};
    const std::string lower = ToLower(std::string(name));
    return std::any_of(ControlFiles.begin(), ControlFiles.end(),
                       [&](std::string_view control) { return ToLower(std::string(control)) == lower; });
}

bool IsInstallableName(std::string_view name) {
    // The folders the programs keep beside them: a file there would fail to
    // land, or hide the folder from the program.
    static constexpr std::array<std::string_view, 4> ProgramFolders{"Backup", "Update", "help", "Pictures"};
    constexpr std::size_t NameMax = 255;
    if (!IsBareFileName(name) || IsControlFileName(name) || name.size() > NameMax ||
        name.find(',') != std::string_view::npos || name.front() == ' ' || name.back() == ' ')
        return false;
    const std::string lower = ToLower(std::string(name));
    return std::none_of(ProgramFolders.begin(), ProgramFolders.end(),
                        [&](std::string_view folder) { return ToLower(std::string(folder)) == lower; });
}

std::optional<UpdateDescription> ReadUpdateDescription(std::string_view text, std::string_view signatureHex,
                                                       std::string_view publicKeyHex) {
    if (!VerifyDetached(SignedDescriptionMessage(text), signatureHex, publicKeyHex)) return std::nullopt;
    const IniFile ini(text);
    UpdateDescription description;
    description.Version = ini.ReadString("Header", "Version", "");
    if (description.Version.empty()) return std::nullopt;
    const auto sequence = DescriptionSequence(text);
    if (!sequence || *sequence <= 0) return std::nullopt;
    description.Sequence = *sequence;
    const long long count = ini.ReadInteger("Header", "FileCount", 0);
    // A count beyond the entries present ends at the first missing one, so a
    // hostile count costs no more than the text's own size.
    for (long long i = 1; i <= count; ++i) {
        auto entry = ParseEntry(ini.ReadString("Files", std::to_string(i), ""));
        if (!entry) return std::nullopt;
        description.Entries.push_back(std::move(*entry));
    }
    if (!NamesAreNotArchives(description.Entries)) return std::nullopt;
    return description;
}

std::string UpdateDescriptionText(const UpdateDescription& description) {
    IniFile ini;
    ini.WriteString("Header", "Version", description.Version);
    ini.WriteString("Header", "Sequence", std::to_string(description.Sequence));
    ini.WriteInteger("Header", "FileCount", static_cast<long long>(description.Entries.size()));
    for (std::size_t i = 0; i < description.Entries.size(); ++i) {
        const auto& e = description.Entries[i];
        ini.WriteString("Files", std::to_string(i + 1),
                        e.Name + "," + e.Archive + "," + e.Size + "," + e.Sha256 + "," +
                            std::to_string(e.FileSize) +
                            (e.Executable ? std::string(",") + ExecutableFlag : ""));
    }
    return ini.Text();
}

std::optional<std::int64_t> DescriptionSequence(std::string_view text) {
    return ParseCount(IniFile(text).ReadString("Header", "Sequence", ""));
}

std::optional<std::int64_t> ParseArchiveSize(std::string_view text) {
    const auto value = ParseCount(text);
    if (!value || *value <= 0) return std::nullopt;
    return value;
}

} // namespace vt
