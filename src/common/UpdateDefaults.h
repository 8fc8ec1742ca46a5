// Where updates come from unless System.cohini says otherwise (section
// "Update", keys "URL" and "Public Key").
#pragma once

#include <string_view>

namespace vt {

inline constexpr std::string_view kDefaultUpdateUrl = "https://veltrane.example.org/update/";
// The publisher's Ed25519 public key (hex); the update description must be
// signed with the matching secret key.
inline constexpr std::string_view kDefaultUpdatePublicKey = "";

} // namespace vt
