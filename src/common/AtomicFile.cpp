#include "common/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes, const mode_t* wanted,
                     std::string* error) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string tempName = ".";
    tempName.append(path.filename().string()).append(".XXXXXX");
    std::string temp = (folder / tempName).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        SetError(error, "Cannot create a file in " + folder.string() + ": " + std::strerror(errno));
        return false;
    }
    // The replacement keeps the permission bits of the file it replaces; a new
    // file gets the usual 0666 less the umask.
    struct stat existing {};
    mode_t mode = 0;
    if (wanted) {
        mode = *wanted;
    } else if (::stat(path.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        mode = static_cast<mode_t>(NewFileMode());
    }
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
    const int failure = ok ? errno : savedErrno;
    ::unlink(temp.c_str());
    SetError(error, "Cannot write " + path.string() + ": " + std::strerror(failure));
    return false;
}

} // namespace

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

unsigned NewFileMode(bool executable) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return (executable ? 0777U : 0666U) & ~static_cast<unsigned>(mask);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    return WriteAtomically(path, bytes, nullptr, error);
}

bool WriteFileAtomicallyWithMode(const std::filesystem::path& path, std::string_view bytes, unsigned mode,
                                 std::string* error) {
    const mode_t wanted = static_cast<mode_t>(mode & 07777);
    return WriteAtomically(path, bytes, &wanted, error);
}

bool CanCreateFilesIn(const std::filesystem::path& folder, std::string& reason) {
    std::string probe = (folder / ".write-test.XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

} // namespace vt
