// What the update procedure needs from its surroundings. The program wires in
// the disk, the install record, the program lock and the event loop; tests wire
// in fakes.
#pragma once

#include "updater/ReplayGuard.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vt {

// A file being written by a download.
class FileSink {
  public:
    virtual ~FileSink() = default;
    virtual bool Append(std::string_view bytes) = 0;
    virtual bool Close() = 0;
};

class UpdateFileSystem {
  public:
    virtual ~UpdateFileSystem() = default;
    // Whether files can be created in the folder; reason tells why not.
    virtual bool CanWriteIn(const std::filesystem::path& folder, std::string& reason) = 0;
    // Creates the updater's own folder inside an existing one, or accepts it when
    // it is there: a real folder (not a link) of the user running the updater,
    // which others are then not allowed to write. Later work in the folder is
    // done in the folder checked here.
    virtual bool CreateOwnFolder(const std::filesystem::path& folder) = 0;
    virtual bool Exists(const std::filesystem::path& file) = 0;
    // A new file that takes the name when it is closed, replacing what was there
    // (a link in its place is replaced, never followed).
    virtual std::unique_ptr<FileSink> CreateFile(const std::filesystem::path& file) = 0;
    // The whole file; false when it is missing, unreadable or larger than maxBytes.
    virtual bool ReadFile(const std::filesystem::path& file, std::string& bytes, std::uintmax_t maxBytes) = 0;
    // A copy of all bytes with the source's permission bits, replacing the
    // target; a link in the source's place is not followed.
    virtual bool CopyWholeFile(const std::filesystem::path& source, const std::filesystem::path& target) = 0;
    // Replaces the file atomically; a replaced file keeps its permission bits.
    virtual bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes) = 0;
    // The same for a file of the program; an executable one can be run,
    // whether it replaces a file or is new.
    virtual bool InstallFile(const std::filesystem::path& file, std::string_view bytes, bool executable) = 0;
    virtual bool RemoveFile(const std::filesystem::path& file) = 0;
    // Decompresses an update archive of at most maxSize decompressed bytes into
    // output (replacing it) and gives the SHA-256 of what it wrote; on failure
    // no output remains.
    virtual bool Decompress(const std::filesystem::path& archive, const std::filesystem::path& output,
                            std::uint64_t maxSize, std::string& sha256Hex) = 0;
};

// The installed-version record: the version, the highest sequence number of
// an update description ever installed and that description's hash.
class InstalledVersionStore {
  public:
    virtual ~InstalledVersionStore() = default;
    // A missing record reads as empty text and sequence 0; false only when it
    // cannot be read.
    virtual bool Read(InstalledUpdate& installed) = 0;
    // The sequence kept is the higher of the recorded one and this one; the
    // hash is kept with the sequence it belongs to.
    virtual bool Write(const InstalledUpdate& installed) = 0;
};

class RunningProgramCheck {
  public:
    virtual ~RunningProgramCheck() = default;
    virtual bool MainProgramRunning() = 0;
};

// Runs a task later from the event loop, after pending window events: this is
// where a click on Cancel gets its chance between two steps.
class TaskScheduler {
  public:
    virtual ~TaskScheduler() = default;
    virtual void Post(std::function<void()> task) = 0;
};

} // namespace vt
