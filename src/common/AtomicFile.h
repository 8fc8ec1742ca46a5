// Replacing a file without ever leaving a half-written one behind.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vt {

// Writes bytes to a temporary file in the same folder, flushes it and renames it
// over path. An existing file keeps its permission bits. On failure path is
// untouched, the temporary file is removed and error receives the reason.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

// The same, with the given permission bits whatever the file had.
bool WriteFileAtomicallyWithMode(const std::filesystem::path& path, std::string_view bytes, unsigned mode,
                                 std::string* error = nullptr);

// Whether a new file can be made in the folder, found by making one (and
// removing it): the only answer that holds for every user, root on a read-only
// mount included. reason receives the system's text when not.
bool CanCreateFilesIn(const std::filesystem::path& folder, std::string& reason);

// Writes all of bytes to the descriptor, resuming after interruptions; false
// on a write error.
bool WriteAll(int fd, std::string_view bytes);

// The permission bits a new file gets: 0666 (0777 for one that is run) less
// the umask.
unsigned NewFileMode(bool executable = false);

} // namespace vt
