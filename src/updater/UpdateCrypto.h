// Signatures and hashes of the update files (Ed25519 and SHA-256, libsodium),
// with keys, signatures and digests written as lower-case hex.
#pragma once

#include <string>
#include <string_view>

namespace vt {

struct PublisherKeyPair {
    std::string publicKeyHex; // 32 bytes
    std::string secretKeyHex; // 64 bytes (seed followed by the public key)
};

PublisherKeyPair GeneratePublisherKeyPair();

// Empty when secretKeyHex is not a valid secret key.
std::string SignDetached(std::string_view message, std::string_view secretKeyHex);
std::string PublicKeyOfSecretKey(std::string_view secretKeyHex);

// False for a bad signature and for malformed key or signature text. Blanks
// around the signature (a trailing line break) are ignored.
bool VerifyDetached(std::string_view message, std::string_view signatureHex, std::string_view publicKeyHex);

std::string Sha256Hex(std::string_view bytes);

// Exactly 64 hex digits, either case.
bool IsSha256Hex(std::string_view text);

} // namespace vt
