// What the update procedure needs from its surroundings. The program wires in
// the disk, the install record, the program lock and the event loop; tests wire
// in fakes.
#pragma once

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
    // Creates the folder and every missing parent; true when it exists afterwards.
    virtual bool CreateFolders(const std::filesystem::path& folder) = 0;
    virtual bool Exists(const std::filesystem::path& file) = 0;
    // Creates or truncates the file.
    virtual std::unique_ptr<FileSink> CreateFile(const std::filesystem::path& file) = 0;
    // The whole file; false when it is missing, unreadable or beyond the size
    // ceiling of update files.
    virtual bool ReadFile(const std::filesystem::path& file, std::string& bytes) = 0;
    // Plain copy of all bytes, target created or truncated.
    virtual bool CopyWholeFile(const std::filesystem::path& source, const std::filesystem::path& target) = 0;
    // Replaces the file atomically; a replaced file keeps its permission bits.
    virtual bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes) = 0;
    virtual bool RemoveFile(const std::filesystem::path& file) = 0;
    // Decompresses an update archive; on failure no output remains.
    virtual bool Decompress(const std::filesystem::path& archive, const std::filesystem::path& output) = 0;
};

// The installed-version record.
class InstalledVersionStore {
  public:
    virtual ~InstalledVersionStore() = default;
    // A missing record reads as empty text; false only when it cannot be read.
    virtual bool Read(std::string& version) = 0;
    virtual bool Write(const std::string& version) = 0;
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
