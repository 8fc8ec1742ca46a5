#include "updater/DiskFileSystem.h"

#include "common/AtomicFile.h"
#include "updater/Codec.h"
#include "updater/UpdateCrypto.h"

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vt {

namespace {

// The updater's folders are its own business.
constexpr mode_t OwnFolderMode = 0700;
// Permission bits a replaced file keeps: never setuid, setgid or sticky.
constexpr mode_t PermissionBits = 0777;

// A new, empty file in the folder under a name of its own, made exclusively
// (links not followed), so nothing already in the folder is ever opened.
int CreateTempIn(int folder, std::string& name) {
    static constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = ".update-";
        for (int i = 0; i < 12; ++i) name += Digits[randombytes_uniform(sizeof Digits - 1)];
        const int fd =
            ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The permission bits of a regular file, or nothing for anything else.
std::optional<mode_t> RegularFileMode(int folder, const std::string& name) {
    struct stat st {};
    if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return st.st_mode & PermissionBits;
}

// The bytes as a new file with the mode, renamed over name once complete.
bool WriteInto(int folder, const std::string& name, std::string_view bytes, mode_t mode) {
    std::string temp;
    const int fd = CreateTempIn(folder, temp);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::renameat(folder, temp.c_str(), folder, name.c_str()) == 0) return true;
    ::unlinkat(folder, temp.c_str(), 0);
    return false;
}

class DiskFileSink : public FileSink {
  public:
    DiskFileSink(int folder, int fd, std::string tempName, std::string name)
        : folder_(folder), fd_(fd), tempName_(std::move(tempName)), name_(std::move(name)) {}
    ~DiskFileSink() override {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlinkat(folder_, tempName_.c_str(), 0);
        ::close(folder_);
    }

    bool Append(std::string_view bytes) override { return fd_ >= 0 && WriteAll(fd_, bytes); }

    // What arrived takes the file's name, complete or not: a failed download
    // leaves its partial file, which the next attempt replaces.
    bool Close() override {
        if (fd_ < 0) return renamed_;
        const bool ok = ::close(fd_) == 0;
        fd_ = -1;
        renamed_ = ::renameat(folder_, tempName_.c_str(), folder_, name_.c_str()) == 0;
        return ok && renamed_;
    }

  private:
    int folder_;
    int fd_;
    std::string tempName_;
    std::string name_;
    bool renamed_ = false;
};

} // namespace

// A folder's descriptor, owned or borrowed from the own folders.
class DiskFileSystem::Folder {
  public:
    Folder(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~Folder() {
        if (owned_ && fd_ >= 0) ::close(fd_);
    }
    Folder(Folder&& other) noexcept : fd_(std::exchange(other.fd_, -1)), owned_(other.owned_) {}
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    Folder& operator=(Folder&&) = delete;
    int Fd() const { return fd_; }
    bool Ok() const { return fd_ >= 0; }

  private:
    int fd_;
    bool owned_;
};

DiskFileSystem::~DiskFileSystem() {
    for (const auto& [path, fd] : ownFolders_) ::close(fd);
}

DiskFileSystem::Folder DiskFileSystem::FolderOf(const std::filesystem::path& file) const {
    const auto parent = file.parent_path();
    if (const auto own = ownFolders_.find(parent); own != ownFolders_.end())
        return Folder(own->second, false);
    return Folder(::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), true);
}

bool DiskFileSystem::CanWriteIn(const std::filesystem::path& folder, std::string& reason) {
    return CanCreateFilesIn(folder, reason);
}

bool DiskFileSystem::CreateOwnFolder(const std::filesystem::path& folder) {
    const Folder parent = FolderOf(folder);
    const std::string name = folder.filename().string();
    if (!parent.Ok() || (::mkdirat(parent.Fd(), name.c_str(), OwnFolderMode) != 0 && errno != EEXIST))
        return false;
    const int fd = ::openat(parent.Fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // A folder others may write is the user's own doing: take their rights back.
    const bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
                    ((st.st_mode & 022) == 0 || ::fchmod(fd, OwnFolderMode) == 0);
    if (!ok) {
        ::close(fd);
        return false;
    }
    if (const auto old = ownFolders_.find(folder); old != ownFolders_.end()) ::close(old->second);
    ownFolders_[folder] = fd;
    return true;
}

bool DiskFileSystem::Exists(const std::filesystem::path& file) {
    const Folder folder = FolderOf(file);
    struct stat st {};
    return folder.Ok() && ::fstatat(folder.Fd(), file.filename().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::unique_ptr<FileSink> DiskFileSystem::CreateFile(const std::filesystem::path& file) {
    const Folder folder = FolderOf(file);
    if (!folder.Ok()) return nullptr;
    // The sink outlives this call: it keeps a descriptor of its own.
    const int own = ::fcntl(folder.Fd(), F_DUPFD_CLOEXEC, 0);
    if (own < 0) return nullptr;
    std::string temp;
    const int fd = CreateTempIn(own, temp);
    if (fd < 0) {
        ::close(own);
        return nullptr;
    }
    return std::make_unique<DiskFileSink>(own, fd, std::move(temp), file.filename().string());
}

bool DiskFileSystem::ReadFile(const std::filesystem::path& file, std::string& bytes,
                              std::uintmax_t maxBytes) {
    bytes.clear();
    const Folder folder = FolderOf(file);
    if (!folder.Ok()) return false;
    const int fd = ::openat(folder.Fd(), file.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const std::uintmax_t limit = std::min(maxBytes, UpdateFileCeiling);
    bool ok =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) <= limit;
    char chunk[1 << 16];
    while (ok) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        // The file may grow while it is read.
        ok = bytes.size() + static_cast<std::size_t>(n) <= limit;
        if (ok) bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok;
}

bool DiskFileSystem::CopyWholeFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    const Folder folder = FolderOf(source);
    const auto mode = folder.Ok() ? RegularFileMode(folder.Fd(), source.filename().string()) : std::nullopt;
    std::string bytes;
    const Folder into = FolderOf(target);
    return mode && ReadFile(source, bytes, UpdateFileCeiling) && into.Ok() &&
           WriteInto(into.Fd(), target.filename().string(), bytes, *mode);
}

bool DiskFileSystem::Write(const std::filesystem::path& file, std::string_view bytes, bool executable) {
    const Folder folder = FolderOf(file);
    if (!folder.Ok()) return false;
    const std::string name = file.filename().string();
    // A replaced file keeps its bits; one that is run becomes runnable by
    // whoever may read it.
    const auto existing = RegularFileMode(folder.Fd(), name);
    mode_t mode = existing ? *existing : NewFileMode(executable);
    if (executable) mode |= (mode & 0444) >> 2;
    return WriteInto(folder.Fd(), name, bytes, mode);
}

bool DiskFileSystem::ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
    return Write(file, bytes, false);
}

bool DiskFileSystem::InstallFile(const std::filesystem::path& file, std::string_view bytes, bool executable) {
    return Write(file, bytes, executable);
}

bool DiskFileSystem::RemoveFile(const std::filesystem::path& file) {
    const Folder folder = FolderOf(file);
    return folder.Ok() && (::unlinkat(folder.Fd(), file.filename().c_str(), 0) == 0 || errno == ENOENT);
}

bool DiskFileSystem::Decompress(const std::filesystem::path& archive, const std::filesystem::path& output,
                                std::uint64_t maxSize, std::string& sha256Hex) {
    const Folder from = FolderOf(archive);
    const Folder into = FolderOf(output);
    if (!from.Ok() || !into.Ok()) return false;
    const int in = ::openat(from.Fd(), archive.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    std::string temp;
    const int out = CreateTempIn(into.Fd(), temp);
    if (out < 0) {
        ::close(in);
        return false;
    }
    Sha256Stream hash;
    const DecompressLimits limits{
        maxSize, [&hash](const std::uint8_t* data, std::size_t count) { hash.Add(data, count); }};
    // Decoded into the exclusive file made above, never a file reopened by name.
    bool ok = DecompressDescriptors(in, out, limits).Ok && ::fchmod(out, NewFileMode()) == 0;
    ::close(in);
    ok = ::close(out) == 0 && ok;
    if (ok && ::renameat(into.Fd(), temp.c_str(), into.Fd(), output.filename().c_str()) == 0) {
        sha256Hex = hash.FinishHex();
        return true;
    }
    ::unlinkat(into.Fd(), temp.c_str(), 0);
    return false;
}

} // namespace vt
