#include "model/PowerFileText.h"

#include <cstdint>
#include <cstring>

namespace vt {

bool LineCursor::Next(FileLine& line) {
    if (offset_ >= text_.size()) return false;
    // Find the LF first (memchr is fast), then any CR before it.
    const char* begin = text_.data() + offset_;
    const std::size_t rest = text_.size() - offset_;
    const void* lf = std::memchr(begin, '\n', rest);
    std::size_t stop = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - begin) : rest;
    if (const void* cr = std::memchr(begin, '\r', stop))
        stop = static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
    stop += offset_;
    line.Text = text_.substr(offset_, stop - offset_);
    line.Number = number_++;
    offset_ = stop;
    if (offset_ < text_.size()) {
        if (text_[offset_] == '\r' && offset_ + 1 < text_.size() && text_[offset_ + 1] == '\n') ++offset_;
        ++offset_;
    }
    return true;
}

KeyValue SplitKeyValue(std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {};
    return {line.substr(0, eq), line.substr(eq + 1)};
}

std::string_view TrimValue(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain ASCII, eight bytes at a time: by far the most of any file.
        std::uint64_t chunk = 0;
        if (text.size() - i >= sizeof chunk) {
            std::memcpy(&chunk, text.data() + i, sizeof chunk);
            if ((chunk & 0x8080808080808080u) == 0) {
                i += sizeof chunk;
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int follow;
        unsigned minimum;
        unsigned code;
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1, minimum = 0x80, code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2, minimum = 0x800, code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3, minimum = 0x10000, code = lead & 0x07u;
        } else {
            return false;
        }
        if (text.size() - i <= static_cast<std::size_t>(follow)) return false;
        for (int k = 1; k <= follow; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) return false;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF.
        if (code < minimum || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
        i += follow + 1;
    }
    return true;
}

std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

} // namespace vt
