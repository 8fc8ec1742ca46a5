#include "updater/UpdateCheck.h"

#include "common/ProgramVersion.h"
#include "common/UpdateUrl.h"
#include "updater/UpdateDescription.h"

#include <algorithm>

namespace vt {

VersionCheckResult EvaluateVersionResponse(std::string_view response) {
    response = response.substr(0, VersionResponseLimit);
    VersionCheckResult result;
    if (response.size() > 8) result.VersionText = std::string(response.substr(8, 10));
    result.Offer = result.VersionText != ProgramVersion && response.substr(0, 8) == "Version=";
    return result;
}

void VersionCheck::Start(HttpClient& http, const UpdateSource& source, const InstalledUpdate& installed,
                         ResultHandler onResult) {
    transfer_.reset();
    http_ = &http;
    source_ = source;
    installed_ = installed;
    started_ = std::chrono::steady_clock::now();
    result_ = {};
    onResult_ = std::move(onResult);
    if (!IsAllowedUpdateUrl(source_.BaseUrl)) return onResult_(VersionCheckResult{});
    // Only the first characters of the version file matter.
    Fetch(VersionFileName, VersionResponseLimit, true, &VersionCheck::VersionReceived);
}

// One file into response_, within what is left of the check's time. At most
// limit bytes are kept; when they are enough the rest is not waited for,
// otherwise a file beyond limit fails.
void VersionCheck::Fetch(std::string_view name, std::size_t limit, bool enough, Received then) {
    if (!enough) ++limit; // room to tell a file of exactly limit bytes from a larger one
    response_.clear();
    HttpOptions options = VersionCheckOptions;
    options.PieceSize = std::min<std::size_t>(limit, 1024);
    options.TotalMs = RemainingMs(VersionCheckTotalMs, started_);
    auto transfer = http_->Get(
        UpdateFileUrl(source_.BaseUrl, name), options,
        [this, limit](std::string_view piece) {
            response_.append(piece.substr(0, limit - response_.size()));
            return response_.size() < limit;
        },
        [this, limit, enough, then](const HttpOutcome& outcome) {
            const bool full = response_.size() >= limit;
            const bool complete = enough ? outcome.Finished || full : outcome.Finished && !full;
            (this->*then)(complete && outcome.Status == 200);
        });
    // Kept until the next request replaces it or the check ends.
    transfer_ = std::move(transfer);
}

void VersionCheck::VersionReceived(bool ok) {
    if (!ok) return Finish(false);
    result_ = EvaluateVersionResponse(response_);
    if (!result_.Offer) return Finish(false);
    Fetch(DescriptionFileName, DescriptionCeiling, false, &VersionCheck::DescriptionReceived);
}

void VersionCheck::DescriptionReceived(bool ok) {
    if (!ok) return Finish(false);
    description_ = std::move(response_);
    Fetch(SignatureFileName, SignatureCeiling, false, &VersionCheck::SignatureReceived);
}

void VersionCheck::SignatureReceived(bool ok) {
    const auto description =
        ok ? ReadUpdateDescription(description_, response_, source_.PublicKeyHex) : std::nullopt;
    Finish(description && MayInstall(*description, description_, installed_));
}

void VersionCheck::Finish(bool offer) {
    VersionCheckResult result = result_;
    result.Offer = result.Offer && offer;
    // The handler may destroy this object: nothing of it is touched afterwards.
    const auto finished = std::move(transfer_);
    const auto onResult = std::move(onResult_);
    onResult(result);
}

bool TakePendingUpdateCheck(bool& updateCheckPending) {
    const bool due = updateCheckPending;
    updateCheckPending = false;
    return due;
}

std::optional<std::string> UpdateOfferQuestion(const VersionCheckResult& result) {
    if (!result.Offer) return std::nullopt;
    return "Version " + result.VersionText + " is now available, close and launch updater";
}

std::string UpdateElsewhereText(const VersionCheckResult& result, const std::string& reason) {
    return "Version " + result.VersionText + " is now available, but the program folder cannot be written (" +
           reason +
           "). Update the program the way it was installed, for example with the system's package manager.";
}

std::string UpdaterMissingText(const std::filesystem::path& program) {
    return "The updater " + program.string() + " cannot be started, so the update cannot be installed.";
}

UpdaterLaunch PlanUpdaterLaunch(const std::filesystem::path& programFolder) {
#ifdef _WIN32
    constexpr const char* UpdaterProgram = "Updater.exe";
#else
    constexpr const char* UpdaterProgram = "Updater";
#endif
    return UpdaterLaunch{programFolder / UpdaterProgram};
}

} // namespace vt
