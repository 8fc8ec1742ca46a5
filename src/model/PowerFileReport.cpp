#include "model/PowerFileReport.h"

namespace vt {

void PowerFileReport::Note(FindingKind kind, int line, std::string_view section, std::string_view text,
                           int firstLine) {
    if (Findings.size() >= MaxFindings) {
        ++DroppedFindings;
        return;
    }
    // Cut at a character boundary so a UTF-8 text stays valid.
    auto shorten = [](std::string_view s) {
        if (s.size() <= MaxTextLength) return std::string(s);
        std::size_t cut = MaxTextLength;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
        return std::string(s.substr(0, cut));
    };
    Findings.push_back({kind, line, shorten(section), shorten(text), firstLine});
}

} // namespace vt
