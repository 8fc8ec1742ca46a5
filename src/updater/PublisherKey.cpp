#include "updater/PublisherKey.h"

#include "common/AtomicFile.h"
#include "common/NumberText.h"

#include <sodium.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vt {

namespace {

constexpr mode_t OwnerOnly = S_IRUSR | S_IWUSR;
// A key file is one line; a sequence file is one number.
constexpr std::size_t KeyFileCeiling = 4096;
constexpr std::size_t SequenceFileCeiling = 64;

// Memory that is locked while in use and wiped when released.
class LockedBuffer {
  public:
    explicit LockedBuffer(std::size_t size) : size_(size), data_(static_cast<char*>(sodium_malloc(size))) {}
    ~LockedBuffer() { sodium_free(data_); }
    LockedBuffer(const LockedBuffer&) = delete;
    LockedBuffer& operator=(const LockedBuffer&) = delete;
    char* Data() { return data_; }
    std::size_t Size() const { return size_; }

  private:
    std::size_t size_;
    char* data_;
};

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

// Opens a file only its owner, the user running this, can read or change;
// the checks are made on the file opened, not on its name. absent tells a
// file that is not there apart from one that is refused.
int OpenOwnerOnly(const std::filesystem::path& file, struct stat& st, bool& absent, std::string& error) {
    absent = false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        absent = errno == ENOENT;
        error = errno == ELOOP ? file.string() + " is a link: name the file itself"
                               : "Cannot read " + file.string() + ": " + std::strerror(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = file.string() + " is not a regular file";
    } else if (st.st_uid != ::geteuid()) {
        error = file.string() + " belongs to another user";
    } else if ((st.st_mode & 077) != 0) {
        error = file.string() + " can be read or changed by others: make it owner-only (chmod 600)";
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

// Reads at most size - 1 bytes; false when the file holds more.
bool ReadSmall(int fd, char* out, std::size_t size, std::size_t& length) {
    length = 0;
    for (;;) {
        const ssize_t n = ::read(fd, out + length, size - length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        length += static_cast<std::size_t>(n);
        if (length == size) return false;
    }
}

} // namespace

bool CreatePublisherKeyFile(const std::filesystem::path& file, std::string& publicKeyHex,
                            std::string& error) {
    // O_EXCL: refuses an existing file (or a link planted in its place).
    const Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, OwnerOnly));
    if (fd.Get() < 0) {
        error = "Cannot create " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    SecretKey secret;
    const std::string publicKey = secret.Generate();
    LockedBuffer line(SecretKey::HexSize + 1);
    secret.WriteHex(line.Data());
    line.Data()[SecretKey::HexSize] = '\n';
    const bool ok = ::fchmod(fd.Get(), OwnerOnly) == 0 &&
                    WriteAll(fd.Get(), std::string_view(line.Data(), line.Size())) && ::fsync(fd.Get()) == 0;
    if (!ok) {
        ::unlink(file.c_str());
        error = "Cannot write " + file.string();
        return false;
    }
    publicKeyHex = publicKey;
    return true;
}

bool ReadPublisherKeyFile(const std::filesystem::path& file, SecretKey& secretKey, FileIdentity& identity,
                          std::string& error) {
    struct stat st {};
    bool absent = false;
    const Descriptor fd(OpenOwnerOnly(file, st, absent, error));
    if (fd.Get() < 0) return false;
    identity = {st.st_dev, st.st_ino};
    LockedBuffer text(KeyFileCeiling);
    std::size_t length = 0;
    if (!ReadSmall(fd.Get(), text.Data(), text.Size(), length) ||
        !secretKey.SetFromHex(text.Data(), length)) {
        error = file.string() + " does not hold a publisher key";
        return false;
    }
    return true;
}

std::filesystem::path LastSequenceFile(const std::filesystem::path& keyFile) {
    std::filesystem::path file = keyFile;
    file += ".sequence";
    return file;
}

bool ReadLastSequence(const std::filesystem::path& keyFile, std::int64_t& sequence, std::string& error) {
    const auto file = LastSequenceFile(keyFile);
    struct stat st {};
    bool absent = false;
    const Descriptor fd(OpenOwnerOnly(file, st, absent, error));
    sequence = 0;
    if (fd.Get() < 0) return absent;
    char text[SequenceFileCeiling];
    std::size_t length = 0;
    const bool read = ReadSmall(fd.Get(), text, sizeof text, length);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
    const auto value = read ? ParseInteger(std::string_view(text, length)) : std::nullopt;
    if (!value || *value < 0) {
        error = file.string() + " does not hold a sequence number";
        return false;
    }
    sequence = static_cast<std::int64_t>(*value);
    return true;
}

bool WriteLastSequence(const std::filesystem::path& keyFile, std::int64_t sequence, std::string& error) {
    return WriteFileAtomicallyWithMode(LastSequenceFile(keyFile), std::to_string(sequence) + "\n", OwnerOnly,
                                       &error);
}

} // namespace vt
