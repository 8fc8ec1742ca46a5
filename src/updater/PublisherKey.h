// The publisher's files beside each other: the secret signing key (one line of
// hex) and the last sequence number signed with it, both owner-only.
#pragma once

#include "updater/UpdateCrypto.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace vt {

// Makes a new key pair and writes the secret key to a new file with mode 600;
// an existing file is never overwritten. Gives the public key (hex).
bool CreatePublisherKeyFile(const std::filesystem::path& file, std::string& publicKeyHex, std::string& error);

// Which file on which device: a hard link has the same identity as its target.
struct FileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Reads the key straight into locked memory. Refuses a link in the key's
// place, a file of another user and one that anyone but its owner may read or
// write; identity tells which file was read.
bool ReadPublisherKeyFile(const std::filesystem::path& file, SecretKey& secretKey, FileIdentity& identity,
                          std::string& error);

// The file beside the key that keeps the last sequence signed with it.
std::filesystem::path LastSequenceFile(const std::filesystem::path& keyFile);
// 0 when nothing was signed with the key yet; false when the file is there
// but not owner-only or not a number.
bool ReadLastSequence(const std::filesystem::path& keyFile, std::int64_t& sequence, std::string& error);
bool WriteLastSequence(const std::filesystem::path& keyFile, std::int64_t sequence, std::string& error);

} // namespace vt
