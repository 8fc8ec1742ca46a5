// The update procedure's files on the real disk. The updater's own folders are
// checked once and then only used through the descriptors opened for that
// check, so the folder written is the folder checked, whatever is renamed or
// linked in its place later. Every file is written as a new file of its own
// and renamed into place, so a link planted in a folder never redirects a
// write; a replaced file keeps its permission bits, less setuid, setgid and
// sticky.
#pragma once

#include "updater/UpdaterServices.h"

#include <cstdint>
#include <map>

namespace vt {

// No update file is read into memory beyond this size.
inline constexpr std::uintmax_t UpdateFileCeiling = std::uintmax_t{1} << 30;

class DiskFileSystem : public UpdateFileSystem {
  public:
    DiskFileSystem() = default;
    ~DiskFileSystem() override;
    DiskFileSystem(DiskFileSystem&& other) noexcept { std::swap(ownFolders_, other.ownFolders_); }
    DiskFileSystem& operator=(DiskFileSystem&& other) noexcept {
        std::swap(ownFolders_, other.ownFolders_);
        return *this;
    }

    bool CanWriteIn(const std::filesystem::path& folder, std::string& reason) override;
    bool CreateOwnFolder(const std::filesystem::path& folder) override;
    bool Exists(const std::filesystem::path& file) override;
    std::unique_ptr<FileSink> CreateFile(const std::filesystem::path& file) override;
    bool ReadFile(const std::filesystem::path& file, std::string& bytes, std::uintmax_t maxBytes) override;
    bool CopyWholeFile(const std::filesystem::path& source, const std::filesystem::path& target) override;
    bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes) override;
    bool InstallFile(const std::filesystem::path& file, std::string_view bytes, bool executable) override;
    bool RemoveFile(const std::filesystem::path& file) override;
    bool Decompress(const std::filesystem::path& archive, const std::filesystem::path& output,
                    std::uint64_t maxSize, std::string& sha256Hex) override;

  private:
    class Folder;
    // The folder a file is in: the descriptor of an own folder checked
    // earlier, or one opened now.
    Folder FolderOf(const std::filesystem::path& file) const;
    bool Write(const std::filesystem::path& file, std::string_view bytes, bool executable);

    std::map<std::filesystem::path, int> ownFolders_; // open descriptors, by path
};

} // namespace vt
