// The start-up update check: fetch "version.dat" from the web site and offer the
// updater when it announces a version other than ours.
#pragma once

#include "common/HttpClient.h"
#include "common/UpdateSource.h"
#include "updater/ReplayGuard.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

inline constexpr std::string_view VersionFileName = "version.dat";
inline constexpr std::string_view CheckingForUpdatesText = "Checking for updates";
// Only the first 18 characters matter; no more than this is read.
inline constexpr std::size_t VersionResponseLimit = 20;
// The whole check, the update description included, ends within this time.
inline constexpr int VersionCheckTotalMs = 15000;
inline constexpr HttpOptions VersionCheckOptions{5000, VersionResponseLimit, VersionCheckTotalMs};

struct VersionCheckResult {
    bool Offer = false;      // another version is announced
    std::string VersionText; // characters 9 to 18 of the response
};

// The answer counts only when its first eight characters are exactly
// "Version="; then any difference from our version, a trailing line break
// included, is another version.
VersionCheckResult EvaluateVersionResponse(std::string_view response);

// The request for the version file and, when it announces another version,
// the signed update description: a version the updater would refuse to
// install here (an old description, one signed by another key) is not
// offered. Every failure (refused address, network, time-out, a status other
// than 200) means no offer.
class VersionCheck {
  public:
    using ResultHandler = std::function<void(const VersionCheckResult& result)>;

    // The handler runs once, from the event loop (or from inside Start when the
    // address is refused). Destroying the check first cancels it silently.
    void Start(HttpClient& http, const UpdateSource& source, const InstalledUpdate& installed,
               ResultHandler onResult);
    bool Running() const { return transfer_ != nullptr; }

  private:
    using Received = void (VersionCheck::*)(bool ok);
    void Fetch(std::string_view name, std::size_t limit, bool enough, Received then);
    void VersionReceived(bool ok);
    void DescriptionReceived(bool ok);
    void SignatureReceived(bool ok);
    void Finish(bool offer);

    HttpClient* http_ = nullptr;
    UpdateSource source_;
    InstalledUpdate installed_;
    std::chrono::steady_clock::time_point started_;
    VersionCheckResult result_;
    std::string response_;
    std::string description_;
    ResultHandler onResult_;
    std::unique_ptr<HttpTransfer> transfer_;
};

// The main window's first activation: true when the check is due now; it runs at
// most once per start.
bool TakePendingUpdateCheck(bool& updateCheckPending);

// The question that follows a check, or nothing when there is no offer.
std::optional<std::string> UpdateOfferQuestion(const VersionCheckResult& result);

// In place of the question when the program folder cannot be written (an
// installation owned by the system): where the update has to come from.
std::string UpdateElsewhereText(const VersionCheckResult& result, const std::string& reason);

// When the updater is not where it must be, or does not start.
std::string UpdaterMissingText(const std::filesystem::path& program);

// What "Yes" to that question does: start the updater beside the program
// (detached, without arguments), then close without the close question.
struct UpdaterLaunch {
    std::filesystem::path Program;
    bool SkipCloseQuestion = true;
    bool CloseMainWindow = true;
};
UpdaterLaunch PlanUpdaterLaunch(const std::filesystem::path& programFolder);

} // namespace vt
