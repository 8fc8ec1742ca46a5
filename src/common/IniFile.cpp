#include "common/IniFile.h"

#include "common/AtomicFile.h"
#include "common/NumberText.h"

#include <algorithm>
#include <optional>

namespace vt {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// "[name]" (blanks allowed around it and the name): the section name.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos) return Trim(line.substr(1));
    return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line.front() == ';';
}

// "key=value": the trimmed key, or nothing for a line that holds no key.
std::optional<std::string_view> KeyOf(std::string_view line) {
    if (IsComment(line)) return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(0, eq));
}

std::string_view ValueOf(std::string_view line) {
    return Trim(line.substr(line.find('=') + 1));
}

} // namespace

IniFile::IniFile(std::string_view text) {
    // Lines end in LF or CRLF; a lone CR is kept as part of its line.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.emplace_back(line);
        start = end + 1;
    }
}

bool IniFile::Load(const std::filesystem::path& path, std::string* error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes, error)) {
        lines_.clear();
        return false;
    }
    *this = IniFile(bytes);
    return true;
}

bool IniFile::Save(const std::filesystem::path& path, std::string* error) const {
    return WriteFileAtomically(path, Text(), error);
}

std::string IniFile::Text() const {
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

IniFile::Range IniFile::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionName(lines_[i]);
        if (!name || !SameName(*name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && !SectionName(lines_[end])) ++end;
        return {i, end};
    }
    return {npos, npos};
}

std::size_t IniFile::FindKey(Range range, std::string_view key) const {
    if (range.header == npos) return npos;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const auto name = KeyOf(lines_[i]);
        if (name && SameName(*name, key)) return i;
    }
    return npos;
}

bool IniFile::SectionExists(std::string_view section) const {
    return FindSection(section).header != npos;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    return FindKey(FindSection(section), key) != npos;
}

std::vector<std::string> IniFile::Sections() const {
    std::vector<std::string> names;
    for (const auto& line : lines_) {
        const auto name = SectionName(line);
        if (name && std::none_of(names.begin(), names.end(),
                                 [&](const std::string& n) { return SameName(n, *name); }))
            names.emplace_back(*name);
    }
    return names;
}

std::vector<std::string> IniFile::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    const Range range = FindSection(section);
    if (range.header == npos) return keys;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const auto key = KeyOf(lines_[i]);
        if (key && !key->empty() &&
            std::none_of(keys.begin(), keys.end(), [&](const std::string& k) { return SameName(k, *key); }))
            keys.emplace_back(*key);
    }
    return keys;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const std::size_t line = FindKey(FindSection(section), key);
    return std::string(line == npos ? def : ValueOf(lines_[line]));
}

long long IniFile::ReadInteger(std::string_view section, std::string_view key, long long def) const {
    const std::size_t line = FindKey(FindSection(section), key);
    if (line == npos) return def;
    return ParseInteger(ValueOf(lines_[line])).value_or(def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
    const std::size_t line = FindKey(FindSection(section), key);
    if (line == npos) return def;
    return ParseFloat(ValueOf(lines_[line])).value_or(def);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    std::string entry = std::string(key) + "=" + std::string(value);
    const Range range = FindSection(section);
    if (range.header == npos) {
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::move(entry));
        return;
    }
    if (const std::size_t line = FindKey(range, key); line != npos) {
        // The key keeps the spelling it already has in the file.
        const std::string_view existing = lines_[line];
        lines_[line] = std::string(Trim(existing.substr(0, existing.find('=')))) + "=" + std::string(value);
        return;
    }
    // A new key goes after the section's last non-blank line.
    std::size_t at = range.end;
    while (at > range.header + 1 && Trim(lines_[at - 1]).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, long long value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    WriteString(section, key, FormatFloat(value));
}

void IniFile::EraseSection(std::string_view section) {
    for (Range range = FindSection(section); range.header != npos; range = FindSection(section))
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range.header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range.end));
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
    const std::size_t line = FindKey(FindSection(section), key);
    if (line != npos) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
}

} // namespace vt
