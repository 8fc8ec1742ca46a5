// Byte-level helpers of the power data file reader: walking lines, splitting
// "key=value", trimming, and telling UTF-8 text from Latin-1.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

// One line of a file without its line break; Number counts from 1.
struct FileLine {
    std::string_view Text;
    int Number = 0;
};

// Walks the lines of a text from a byte offset. A line ends at LF, CR or CR LF,
// so files written on any system read the same; every other byte (NUL included)
// is part of the line.
class LineCursor {
  public:
    explicit LineCursor(std::string_view text, std::size_t offset = 0, int firstNumber = 1)
        : text_(text), offset_(offset), number_(firstNumber) {}

    // False once the text is exhausted.
    bool Next(FileLine& line);
    // Where the next line starts.
    std::size_t Offset() const { return offset_; }
    int NextNumber() const { return number_; }

  private:
    std::string_view text_;
    std::size_t offset_;
    int number_;
};

// A line's key is everything before its first "=", kept exactly as written;
// the value is everything after it. A line without "=" has an empty key.
struct KeyValue {
    std::string_view Key;
    std::string_view Value;
};
KeyValue SplitKeyValue(std::string_view line);

// Removes spaces and control characters at both ends.
std::string_view TrimValue(std::string_view text);

bool IsValidUtf8(std::string_view text);
// Every byte taken as the Latin-1 character of that code.
std::string Latin1ToUtf8(std::string_view text);

} // namespace vt
