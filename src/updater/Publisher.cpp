#include "updater/Publisher.h"

#include "common/AtomicFile.h"
#include "common/ProgramVersion.h"
#include "common/ReadWholeFile.h"
#include "updater/Codec.h"
#include "updater/DiskFileSystem.h"
#include "updater/PublisherKey.h"
#include "updater/UpdateCrypto.h"
#include "updater/UpdateDescription.h"

#include <algorithm>
#include <limits>
#include <set>
#include <sys/stat.h>
#include <system_error>

namespace vt {

namespace {

constexpr const char* VersionFile = "version.dat";

// A name every updater can install, whose archive it can download.
bool IsPublishableName(const std::string& name) {
    return IsInstallableName(name) && name != VersionFile && IsInstallableName(ArchiveNameFor(name));
}

// Whether the folder holds the file under any name: a copy of the key's path,
// a hard link or a link to it would all be uploaded with the rest.
bool HoldsFile(const std::filesystem::path& folder, const FileIdentity& file) {
    std::error_code ec;
    const auto options = std::filesystem::directory_options::skip_permission_denied;
    for (std::filesystem::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end;
         it.increment(ec)) {
        struct stat st {};
        for (const auto read : {::lstat, ::stat}) {
            if (read(it->path().c_str(), &st) == 0 && FileIdentity{st.st_dev, st.st_ino} == file) return true;
        }
    }
    return false;
}

std::int64_t PreviousDescriptionSequence(const std::filesystem::path& outFolder) {
    std::string text;
    if (!ReadWholeFile(outFolder / DescriptionFileName, text)) return 0;
    return DescriptionSequence(text).value_or(0);
}

PublishResult Failure(std::string error) {
    return PublishResult{false, std::move(error), {}};
}

// A version travels in an INI line and in version.dat: one line of visible text.
bool IsPrintableLine(const std::string& text) {
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

} // namespace

std::string ArchiveNameFor(const std::string& fileName) {
    return fileName + ".cmp";
}

PublishResult PublishUpdate(const PublishRequest& request) {
    if (!IsPrintableLine(request.Version) || request.Version.front() == ' ' || request.Version.back() == ' ')
        return Failure("The version must be one line of text without surrounding blanks");
    if (request.Files.empty()) return Failure("No files to publish");

    std::set<std::string> names;
    for (const auto& file : request.Files) names.insert(file.filename().string());
    if (names.size() != request.Files.size()) return Failure("Two files share a name");
    for (const auto& name : names) {
        if (!IsPublishableName(name) || names.count(ArchiveNameFor(name)) != 0)
            return Failure("Cannot publish a file named \"" + name + "\"");
    }
    if (request.Sequence && *request.Sequence <= 0) return Failure("The sequence must be a positive number");

    SecretKey secretKey;
    FileIdentity keyIdentity;
    std::string error;
    if (!ReadPublisherKeyFile(request.KeyFile, secretKey, keyIdentity, error)) return Failure(error);
    // The output folder is uploaded as it is.
    if (HoldsFile(request.OutFolder, keyIdentity))
        return Failure("The key file " + request.KeyFile.string() + " must not be inside the output folder");

    // One sequence, one description: never sign a number twice with a key.
    std::int64_t last = 0;
    if (!ReadLastSequence(request.KeyFile, last, error)) return Failure(error);
    const std::int64_t published = PreviousDescriptionSequence(request.OutFolder);
    const std::int64_t highest = std::max({last, published, ReleaseSequence});
    if (!request.Sequence && highest == std::numeric_limits<std::int64_t>::max())
        return Failure("No sequence is left above " + std::to_string(highest));
    const std::int64_t sequence = request.Sequence.value_or(highest + 1);
    if (sequence <= last)
        return Failure("Sequence " + std::to_string(sequence) + " is not above " + std::to_string(last) +
                       ", the last one signed with " + request.KeyFile.string());
    // Installations that took the description already there refuse anything
    // at or below its number, whichever key file signed it.
    if (sequence <= published)
        return Failure("Sequence " + std::to_string(sequence) + " is not above " + std::to_string(published) +
                       ", the one of the description in " + request.OutFolder.string());

    std::error_code ec;
    std::filesystem::create_directories(request.OutFolder, ec);
    if (ec) return Failure("Cannot create " + request.OutFolder.string() + ": " + ec.message());

    PublishResult result;
    UpdateDescription description{request.Version, sequence, {}};
    for (const auto& file : request.Files) {
        const std::string name = file.filename().string();
        const std::string archive = ArchiveNameFor(name);
        std::string bytes;
        if (!ReadWholeFile(file, bytes, &error, UpdateFileCeiling))
            return Failure(file.string() + ": " + error);
        struct stat st {};
        const bool executable = ::stat(file.c_str(), &st) == 0 && (st.st_mode & S_IXUSR) != 0;
        const auto coded = CompressFile(file, request.OutFolder / archive, CompressMode::Auto);
        if (!coded.Ok) return Failure(coded.Error);
        const auto size = std::filesystem::file_size(request.OutFolder / archive, ec);
        if (ec) return Failure(archive + ": " + ec.message());
        description.Entries.push_back({name, archive, std::to_string(size), Sha256Hex(bytes),
                                       static_cast<std::int64_t>(bytes.size()), executable});
        result.Archives.push_back(archive);
    }

    // The signature covers exactly the bytes the web site will serve, and they
    // must read back as meant, the way every updater will read them.
    const std::string text = UpdateDescriptionText(description);
    const std::string signature = SignUpdateDescription(text, secretKey);
    const auto readBack = ReadUpdateDescription(text, signature, secretKey.PublicKeyHex());
    if (!readBack || *readBack != description)
        return Failure("The update description would not read back as written");
    if (!WriteLastSequence(request.KeyFile, sequence, error) ||
        !WriteFileAtomically(request.OutFolder / DescriptionFileName, text, &error) ||
        !WriteFileAtomically(request.OutFolder / SignatureFileName, signature, &error) ||
        !WriteFileAtomically(request.OutFolder / VersionFile, "Version=" + request.Version, &error))
        return Failure(error);
    result.Ok = true;
    return result;
}

} // namespace vt
