// The update description reader on arbitrary text. Each input is signed with a
// key of the harness's own, so the reading behind the signature check is what
// gets exercised.
#include "updater/UpdateDescription.h"

#include <sodium.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

struct Key {
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pub{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret{};
    Key() {
        if (sodium_init() < 0) std::abort();
        crypto_sign_keypair(pub.data(), secret.data());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Key key;
    static const std::string publicHex = Hex(key.pub.data(), key.pub.size());
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Signed as the publisher signs: the label, then the text.
    const std::string message = vt::SignedDescriptionMessage(text);
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), key.secret.data());
    const auto description =
        vt::ReadUpdateDescription(text, Hex(signature.data(), signature.size()), publicHex);
    if (description) {
        for (const auto& entry : description->Entries)
            if (!vt::IsInstallableName(entry.Name) || !vt::IsInstallableName(entry.Archive)) std::abort();
        (void)vt::UpdateDescriptionText(*description);
    }
    // The same text under a signature that does not match is never read.
    signature[0] ^= 1;
    if (vt::ReadUpdateDescription(text, Hex(signature.data(), signature.size()), publicHex)) std::abort();
    return 0;
}
