// Finding the sections of a power data file in one pass. A section starts at a
// line that is exactly "[" + name + "]" (letter case ignored) and runs up to the
// next line that begins with "[". Only the first header of a name counts.
#pragma once

#include "model/PowerFileReport.h"
#include "model/PowerFileText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vt {

struct SectionStart {
    std::size_t BodyOffset = 0; // first byte after the header line
    int BodyLine = 0;           // number of the line after the header
};

class SectionIndex {
  public:
    // Registers a section the reader will look for; names that differ only in
    // letter case share one id.
    int Add(std::string_view name);

    // Notes the first header of every registered name. With a report, header
    // lines that match no registered name or repeat one are noted there.
    void Scan(std::string_view text, PowerFileReport* report);

    // The registered section's start, or nullptr when the file lacks it.
    const SectionStart* Find(int id) const;

  private:
    static std::string Folded(std::string_view name);

    std::unordered_map<std::string, int> ids_;
    std::vector<SectionStart> starts_;
    std::vector<int> headerLines_; // 0 while not found
    std::size_t longest_ = 0;
};

// The next line of a section: false at the end of the file or at a line that
// begins with "[".
bool NextSectionLine(LineCursor& cursor, FileLine& line);

} // namespace vt
