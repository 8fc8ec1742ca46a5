#include "updater/UpdateCrypto.h"

#include "common/UpdateSource.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace vt {

namespace {

void EnsureSodium() {
    // Safe to call repeatedly; only fails when the system offers no randomness,
    // which leaves nothing sensible to do.
    if (sodium_init() < 0) std::abort();
}

std::string ToHex(const unsigned char* bytes, std::size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

bool IsHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Exactly size bytes written as 2 * size hex digits.
std::optional<std::vector<unsigned char>> FromHex(std::string_view hex, std::size_t size) {
    if (hex.size() != size * 2 || !std::all_of(hex.begin(), hex.end(), IsHexDigit)) return std::nullopt;
    std::vector<unsigned char> bytes(size);
    std::size_t length = 0;
    if (sodium_hex2bin(bytes.data(), bytes.size(), hex.data(), hex.size(), nullptr, &length, nullptr) != 0 ||
        length != size)
        return std::nullopt;
    return bytes;
}

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

static_assert(SecretKey::Size == crypto_sign_SECRETKEYBYTES);

SecretKey::SecretKey() {
    EnsureSodium();
    // sodium_malloc locks the pages and puts guard pages around them.
    bytes_ = static_cast<unsigned char*>(sodium_malloc(Size));
    if (!bytes_) throw std::bad_alloc();
}

SecretKey::~SecretKey() {
    sodium_free(bytes_); // wipes first
}

SecretKey::SecretKey(SecretKey&& other) noexcept
    : bytes_(std::exchange(other.bytes_, nullptr)), valid_(std::exchange(other.valid_, false)) {}

SecretKey& SecretKey::operator=(SecretKey&& other) noexcept {
    std::swap(bytes_, other.bytes_);
    std::swap(valid_, other.valid_);
    return *this;
}

bool SecretKey::SetFromHex(const char* text, std::size_t size) {
    const std::string_view digits = TrimBlanks(std::string_view(text, size));
    std::size_t length = 0;
    valid_ = bytes_ && digits.size() == HexSize && std::all_of(digits.begin(), digits.end(), IsHexDigit) &&
             sodium_hex2bin(bytes_, Size, digits.data(), digits.size(), nullptr, &length, nullptr) == 0 &&
             length == Size;
    if (!valid_ && bytes_) sodium_memzero(bytes_, Size);
    return valid_;
}

void SecretKey::WriteHex(char* out) const {
    sodium_bin2hex(out, HexSize + 1, bytes_, Size);
}

std::string SecretKey::PublicKeyHex() const {
    if (!valid_) return {};
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey{};
    crypto_sign_ed25519_sk_to_pk(publicKey.data(), bytes_);
    return ToHex(publicKey.data(), publicKey.size());
}

std::string SecretKey::Generate() {
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey{};
    // Made where it stays: straight into the locked memory.
    crypto_sign_keypair(publicKey.data(), bytes_);
    valid_ = true;
    return ToHex(publicKey.data(), publicKey.size());
}

PublisherKeyPair GeneratePublisherKeyPair() {
    PublisherKeyPair pair;
    pair.PublicKeyHex = pair.Secret.Generate();
    return pair;
}

std::string SignDetached(std::string_view message, const SecretKey& secretKey) {
    if (!secretKey.Valid()) return {};
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), secretKey.Bytes());
    return ToHex(signature.data(), signature.size());
}

bool VerifyDetached(std::string_view message, std::string_view signatureHex, std::string_view publicKeyHex) {
    EnsureSodium();
    const auto signature = FromHex(TrimBlanks(signatureHex), crypto_sign_BYTES);
    const auto publicKey = FromHex(TrimBlanks(publicKeyHex), crypto_sign_PUBLICKEYBYTES);
    if (!signature || !publicKey) return false;
    return crypto_sign_verify_detached(signature->data(),
                                       reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                       publicKey->data()) == 0;
}

std::string Sha256Hex(std::string_view bytes) {
    EnsureSodium();
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return ToHex(digest.data(), digest.size());
}

static_assert(sizeof(crypto_hash_sha256_state) <= 256, "room for the hash state");

Sha256Stream::Sha256Stream() {
    EnsureSodium();
    crypto_hash_sha256_init(reinterpret_cast<crypto_hash_sha256_state*>(state_));
}

Sha256Stream::~Sha256Stream() {
    sodium_memzero(state_, sizeof state_);
}

void Sha256Stream::Add(const unsigned char* bytes, std::size_t size) {
    crypto_hash_sha256_update(reinterpret_cast<crypto_hash_sha256_state*>(state_), bytes, size);
}

std::string Sha256Stream::FinishHex() {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256_final(reinterpret_cast<crypto_hash_sha256_state*>(state_), digest.data());
    return ToHex(digest.data(), digest.size());
}

std::string KeyFingerprint(std::string_view publicKeyHex) {
    EnsureSodium();
    const auto publicKey = FromHex(TrimBlanks(publicKeyHex), crypto_sign_PUBLICKEYBYTES);
    if (!publicKey) return {};
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), publicKey->data(), publicKey->size());
    const std::string hex = ToHex(digest.data(), 16);
    std::string grouped;
    for (std::size_t i = 0; i < hex.size(); i += 4) {
        if (!grouped.empty()) grouped += ' ';
        grouped.append(hex, i, 4);
    }
    return grouped;
}

std::string UpdateKeyWarning(std::string_view publicKeyHex) {
    if (IsBuiltInUpdateKey(publicKeyHex)) return {};
    const std::string fingerprint = KeyFingerprint(publicKeyHex);
    return "Not the publisher's key! Key " + (fingerprint.empty() ? std::string("(not a key)") : fingerprint);
}

bool IsSha256Hex(std::string_view text) {
    return text.size() == crypto_hash_sha256_BYTES * 2 && std::all_of(text.begin(), text.end(), IsHexDigit);
}

} // namespace vt
