// Signatures and hashes of the update files (Ed25519 and SHA-256, libsodium),
// with keys, signatures and digests written as lower-case hex.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

// A secret signing key (64 bytes: the seed followed by the public key) in
// locked memory, out of swap and core dumps, wiped when it is released. It is
// only ever moved, never copied.
class SecretKey {
  public:
    static constexpr std::size_t Size = 64;
    // As hex digits, the way the key file holds it.
    static constexpr std::size_t HexSize = Size * 2;

    SecretKey();
    ~SecretKey();
    SecretKey(SecretKey&& other) noexcept;
    SecretKey& operator=(SecretKey&& other) noexcept;
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;

    // A new key pair; gives the public key (hex).
    std::string Generate();
    // Sets the key from its hex digits (blanks around them ignored); false,
    // and no key, when the text is not a secret key.
    bool SetFromHex(const char* text, std::size_t size);
    // The digits into out, which has room for HexSize + 1 characters.
    void WriteHex(char* out) const;
    bool Valid() const { return valid_; }
    // Empty when there is no key.
    std::string PublicKeyHex() const;
    const unsigned char* Bytes() const { return bytes_; }

  private:
    unsigned char* bytes_ = nullptr;
    bool valid_ = false;
};

struct PublisherKeyPair {
    std::string PublicKeyHex; // 32 bytes
    SecretKey Secret;
};

PublisherKeyPair GeneratePublisherKeyPair();

// Empty when there is no key.
std::string SignDetached(std::string_view message, const SecretKey& secretKey);

// False for a bad signature and for malformed key or signature text. Blanks
// around the signature (a trailing line break) are ignored.
bool VerifyDetached(std::string_view message, std::string_view signatureHex, std::string_view publicKeyHex);

std::string Sha256Hex(std::string_view bytes);

// SHA-256 over bytes that arrive in pieces.
class Sha256Stream {
  public:
    Sha256Stream();
    ~Sha256Stream();
    Sha256Stream(const Sha256Stream&) = delete;
    Sha256Stream& operator=(const Sha256Stream&) = delete;

    void Add(const unsigned char* bytes, std::size_t size);
    // The digest of everything added; the stream is spent afterwards.
    std::string FinishHex();

  private:
    alignas(64) unsigned char state_[256];
};

// What a person compares to tell keys apart: the first 16 bytes of the SHA-256
// of the key's bytes, in groups of four hex digits. Empty for a malformed key.
std::string KeyFingerprint(std::string_view publicKeyHex);

// The warning the updater shows when updates are checked against a key other
// than the built-in one; empty for the built-in key.
std::string UpdateKeyWarning(std::string_view publicKeyHex);

// Exactly 64 hex digits, either case.
bool IsSha256Hex(std::string_view text);

} // namespace vt
