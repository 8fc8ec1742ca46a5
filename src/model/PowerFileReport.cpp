#include "model/PowerFileReport.h"

namespace vt {

void PowerFileReport::Note(FindingKind kind, int line, std::string_view section, std::string_view text,
                           int firstLine) {
    if (Findings.size() >= MaxFindings) {
        ++DroppedFindings;
        return;
    }
    auto shorten = [](std::string_view s) {
        return std::string(s.size() > MaxTextLength ? s.substr(0, MaxTextLength) : s);
    };
    Findings.push_back({kind, line, shorten(section), shorten(text), firstLine});
}

} // namespace vt
