// The update description updater.cohini: the offered version, its sequence
// number and one entry per file ("name,archive,size,sha256,file size", and
// ",x" after it for a file that is run), trusted only with a valid signature.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class SecretKey;

struct UpdateEntry {
    std::string Name;          // the file in the program folder
    std::string Archive;       // the compressed file on the web site and in the update folder
    std::string Size;          // the archive's size as written; checked when its download starts
    std::string Sha256;        // of the decompressed file, lower-case hex
    std::int64_t FileSize = 0; // of the decompressed file; decompression stops there
    bool Executable = false;   // a new file of this name gets execute permission

    bool operator==(const UpdateEntry&) const = default;
};

struct UpdateDescription {
    std::string Version;
    // Grows with every description the publisher signs; an installation never
    // goes back to a lower one, so an old signed description cannot be replayed.
    std::int64_t Sequence = 0;
    std::vector<UpdateEntry> Entries; // in the description's order

    bool operator==(const UpdateDescription&) const = default;
};

inline constexpr std::string_view DescriptionFileName = "updater.cohini";
inline constexpr std::string_view SignatureFileName = "updater.cohini.sig";
// The description and its signature have no declared size; these bound them.
inline constexpr std::int64_t DescriptionCeiling = 1 << 20;
inline constexpr std::int64_t SignatureCeiling = 4096;

// What the signature covers: this label, then the description's bytes. No
// signature made for any other text of the publisher's can pass for one.
inline constexpr std::string_view DescriptionSignatureLabel = "Veltrane update description 1\n";
std::string SignedDescriptionMessage(std::string_view text);
// The signature file's content for a description (hex and a line break);
// empty when there is no key.
std::string SignUpdateDescription(std::string_view text, const SecretKey& secretKey);

// A name that can only mean a file directly inside a folder: not empty, no
// separators, no "..", no drive, no control characters.
bool IsBareFileName(std::string_view name);

// The files the programs keep for themselves in the program folder and the
// updater's folders (matched without regard to case): an update never names them.
bool IsControlFileName(std::string_view name);

// A name an update can install under, or download an archive as: a bare file
// name of at most 255 bytes, not a control file, not one of the folders the
// programs keep beside them, without commas (they separate an entry's fields)
// and without blanks around it (control characters, tabs among them, are no
// part of a bare name).
bool IsInstallableName(std::string_view name);

// Checks the signature of the exact text first, then reads it. Nothing for a
// bad signature, an empty version, a missing or non-positive sequence, or an
// entry whose name or archive is not installable, whose name is also an
// archive's, or that lacks a SHA-256 or a file size.
std::optional<UpdateDescription> ReadUpdateDescription(std::string_view text, std::string_view signatureHex,
                                                       std::string_view publicKeyHex);

// The text of a description as the publisher writes it.
std::string UpdateDescriptionText(const UpdateDescription& description);

// The sequence written in a description's text, whether or not it is signed;
// nothing when it has none. The publisher continues from it.
std::optional<std::int64_t> DescriptionSequence(std::string_view text);

// A positive decimal byte count (digits only); nothing otherwise.
std::optional<std::int64_t> ParseArchiveSize(std::string_view text);

} // namespace vt
