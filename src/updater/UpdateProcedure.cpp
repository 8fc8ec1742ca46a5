#include "updater/UpdateProcedure.h"

#include "common/IniFile.h"
#include "common/NumberText.h"
#include "common/UpdateUrl.h"
#include "updater/UpdateCrypto.h"

#include <algorithm>
#include <limits>

namespace vt {

namespace {

constexpr int CheckRow = 1;
constexpr int BackupRow = 2;
constexpr int DownloadRow = 3;
constexpr int ApplyRow = 4;

constexpr const char* MarkFileName = "current.cohini";
constexpr const char* DownloadHeading = "Download updates";
constexpr const char* CancelledText = "Operation cancelled";

// Marks are a few lines.
constexpr std::uintmax_t MarkCeiling = 1 << 20;

constexpr HttpOptions DownloadOptions{10000, 1024};
// The description with its signature has this long; an archive has it and
// one more second for every this many bytes it declares.
constexpr int DescriptionTotalMs = 15000;
constexpr std::int64_t SlowestBytesPerSecond = 8192;

int ArchiveTotalMs(std::int64_t size) {
    const std::int64_t ms = DescriptionTotalMs + size / SlowestBytesPerSecond * 1000;
    return static_cast<int>(std::min<std::int64_t>(ms, std::numeric_limits<int>::max()));
}

std::string Failed(const std::string& name) {
    return name + "... failed!";
}

} // namespace

UpdateProcedure::UpdateProcedure(UpdaterEnvironment environment, std::filesystem::path programFolder,
                                 UpdateSource source)
    : env_(environment), programFolder_(std::move(programFolder)), backupFolder_(programFolder_ / "Backup"),
      updateFolder_(programFolder_ / "Update"), source_(std::move(source)) {
    view_.Rows[CheckRow].Heading = "Check for updates";
    view_.Rows[BackupRow].Heading = "Backup current version";
    view_.Rows[DownloadRow].Heading = DownloadHeading;
    view_.Rows[ApplyRow].Heading = "Apply updates";
}

UpdateProcedure::~UpdateProcedure() = default;

void UpdateProcedure::SetChangeHandler(std::function<void()> onChanged) {
    onChanged_ = std::move(onChanged);
}

void UpdateProcedure::Then(Step step) {
    std::weak_ptr<int> alive = alive_;
    env_.Scheduler.Post([this, alive, step] {
        if (!alive.expired()) (this->*step)();
    });
}

void UpdateProcedure::Changed() {
    if (onChanged_) onChanged_();
}

void UpdateProcedure::SetDetail(int row, std::string detail) {
    view_.Rows[row].Detail = std::move(detail);
    Changed();
}

void UpdateProcedure::Tick(int row) {
    view_.Rows[row].Result = StageResult::Tick;
    Changed();
}

void UpdateProcedure::ShowFailure(int row, const std::string& text) {
    auto& r = view_.Rows[row];
    r.Failed = true;
    r.Detail = cancelRequested_ ? CancelledText : text;
    r.Result = StageResult::Cross;
    Changed();
}

bool UpdateProcedure::CheckCancelled(int row) {
    if (!cancelRequested_) return false;
    ShowFailure(row, CancelledText);
    return true;
}

void UpdateProcedure::EndCheck(bool ok) {
    if (ok) {
        view_.ActionVisible = true;
        view_.ActionCaption = VersionsDiffer() ? "Update" : "Repair";
    } else {
        view_.RetryVisible = true;
    }
    view_.CancelLeft = CancelBesideOther;
    view_.Busy = false;
    Changed();
}

void UpdateProcedure::EndRun(bool ok) {
    if (!ok) {
        view_.RetryVisible = true;
        view_.CancelLeft = CancelBesideOther;
    }
    view_.Busy = false;
    Changed();
}

// The check found what it looked for, but nothing can be installed here.
void UpdateProcedure::EndCheckUnwritable() {
    ShowFailure(BackupRow, "The program folder cannot be written: " + unwritableReason_);
    EndCheck(false);
}

void UpdateProcedure::FailCheck(const std::string& text) {
    ShowFailure(CheckRow, text);
    EndCheck(false);
}

void UpdateProcedure::FailRun(int row, const std::string& text) {
    ShowFailure(row, text);
    EndRun(false);
}

std::string UpdateProcedure::ReadUpdateMark() {
    std::string text;
    if (!env_.Files.ReadFile(updateFolder_ / MarkFileName, text, MarkCeiling)) return {};
    return IniFile(text).ReadString("Header", "Version", "");
}

bool UpdateProcedure::WriteUpdateMark() {
    std::string text;
    IniFile mark;
    if (env_.Files.ReadFile(updateFolder_ / MarkFileName, text, MarkCeiling)) mark = IniFile(text);
    mark.WriteString("Header", "Version", updateVersion_);
    return env_.Files.ReplaceFile(updateFolder_ / MarkFileName, mark.Text());
}

std::optional<UpdateProcedure::BackupMark> UpdateProcedure::ReadBackupMark() {
    std::string text;
    if (!env_.Files.ReadFile(backupFolder_ / MarkFileName, text, MarkCeiling)) return std::nullopt;
    const IniFile ini(text);
    BackupMark mark{ini.ReadString("Header", "Version", ""), {}};
    const long long count = ini.ReadInteger("Files", "FileCount", 0);
    for (long long i = 1; i <= count; ++i) {
        std::string name = ini.ReadString("Files", std::to_string(i), "");
        if (name.empty()) break;
        mark.Names.push_back(std::move(name));
    }
    return mark;
}

bool UpdateProcedure::WriteBackupMark(const BackupMark& mark) {
    IniFile ini;
    ini.WriteString("Header", "Version", mark.Version);
    ini.WriteInteger("Files", "FileCount", static_cast<long long>(mark.Names.size()));
    for (std::size_t i = 0; i < mark.Names.size(); ++i)
        ini.WriteString("Files", std::to_string(i + 1), mark.Names[i]);
    return env_.Files.ReplaceFile(backupFolder_ / MarkFileName, ini.Text());
}

std::string UpdateProcedure::EntryCounter() const {
    std::string counter = "(";
    counter.append(std::to_string(entry_ + 1))
        .append(" of ")
        .append(std::to_string(entries_.size()))
        .append(")");
    return counter;
}

void UpdateProcedure::Activate() {
    Then(&UpdateProcedure::CheckForUpdate);
}

bool UpdateProcedure::Cancel() {
    cancelRequested_ = true;
    // A download stops at once rather than after its next piece.
    if (transfer_) transfer_->Abort();
    return !view_.Busy;
}

// ---- downloads --------------------------------------------------------------

void UpdateProcedure::StartDownload(Download download) {
    download_ = std::move(download);
    received_ = 0;
    memory_.clear();
    downloadRefused_ = false;
    if (!IsAllowedUpdateUrl(source_.BaseUrl)) return download_.Then(false);
    if (!download_.ToMemory) {
        sink_ = env_.Files.CreateFile(updateFolder_ / download_.RemoteName);
        if (!sink_) return download_.Then(false);
    }
    std::weak_ptr<int> alive = alive_;
    HttpOptions options = DownloadOptions;
    options.TotalMs = download_.TotalMs;
    transfer_ = env_.Http.Get(
        UpdateFileUrl(source_.BaseUrl, download_.RemoteName), options,
        [this](std::string_view piece) { return ReceivePiece(piece); },
        [this, alive](const HttpOutcome& outcome) {
            // Continue from the event loop: the transfer may still be on the stack.
            env_.Scheduler.Post([this, alive, outcome] {
                if (!alive.expired()) FinishDownload(outcome);
            });
        });
}

bool UpdateProcedure::ReceivePiece(std::string_view piece) {
    if (static_cast<std::int64_t>(piece.size()) > download_.MaxBytes - received_ ||
        !(download_.ToMemory ? (memory_.append(piece), true) : sink_->Append(piece))) {
        downloadRefused_ = true;
        return false;
    }
    received_ += static_cast<std::int64_t>(piece.size());
    if (download_.ShowProgress) {
        SetDetail(DownloadRow, download_.DisplayName + "... " +
                                   FormatFixed(static_cast<double>(received_) /
                                                   static_cast<double>(download_.MaxBytes) * 100.0,
                                               0) +
                                   "%");
    }
    return true;
}

void UpdateProcedure::FinishDownload(const HttpOutcome& outcome) {
    transfer_.reset();
    const bool closed = !sink_ || sink_->Close();
    sink_.reset();
    const bool ok =
        closed && !cancelRequested_ && !downloadRefused_ && outcome.Finished && outcome.Status == 200;
    auto then = std::move(download_.Then);
    then(ok);
}

// ---- stage 1: check -----------------------------------------------------------

void UpdateProcedure::CheckForUpdate() {
    if (view_.Busy) return;
    for (int row = 1; row <= StageCount; ++row) {
        view_.Rows[row].Detail.clear();
        view_.Rows[row].Failed = false;
        view_.Rows[row].Result = StageResult::Hidden;
    }
    view_.Rows[DownloadRow].Heading = DownloadHeading;
    cancelRequested_ = false;
    view_.ActionVisible = false;
    view_.RetryVisible = false;
    view_.CancelLeft = CancelAlone;
    view_.Busy = true;
    updateVersion_.clear();
    updateSequence_ = 0;
    entries_.clear();
    Changed();
    Then(&UpdateProcedure::CheckReadInstalledVersion);
}

void UpdateProcedure::CheckReadInstalledVersion() {
    if (CheckCancelled(CheckRow)) return EndCheck(false);
    SetDetail(CheckRow, "Accessing current information");
    if (!env_.Versions.Read(installed_)) return FailCheck("Unable to read version from registry");
    Then(&UpdateProcedure::CheckProgramFolder);
}

// An installation the user cannot write (one owned by the system) is still
// checked, but left alone: nothing is created in it.
void UpdateProcedure::CheckProgramFolder() {
    if (CheckCancelled(CheckRow)) return EndCheck(false);
    unwritableReason_.clear();
    programFolderWritable_ = env_.Files.CanWriteIn(programFolder_, unwritableReason_);
    if (programFolderWritable_ && !env_.Files.CreateOwnFolder(updateFolder_))
        return FailCheck("Unable to create update directory");
    Then(&UpdateProcedure::CheckDownloadDescription);
}

void UpdateProcedure::CheckDownloadDescription() {
    if (CheckCancelled(CheckRow)) return EndCheck(false);
    SetDetail(CheckRow, "Accessing update information");
    const std::string name(DescriptionFileName);
    descriptionStarted_ = std::chrono::steady_clock::now();
    StartDownload({name, name, false, DescriptionCeiling, true, DescriptionTotalMs, [this](bool ok) {
                       if (!ok) return FailCheck("Unable to access update information");
                       descriptionText_ = std::move(memory_);
                       Then(&UpdateProcedure::CheckDownloadSignature);
                   }});
}

void UpdateProcedure::CheckDownloadSignature() {
    if (CheckCancelled(CheckRow)) return EndCheck(false);
    const std::string name(SignatureFileName);
    // What the description left of the time for both.
    const int left = RemainingMs(DescriptionTotalMs, descriptionStarted_);
    StartDownload({name, name, false, SignatureCeiling, true, left, [this](bool ok) {
                       // A description nobody signed is as good as an unreadable one.
                       if (!ok) return FailCheck("Error reading update information");
                       Then(&UpdateProcedure::CheckReadDescription);
                   }});
}

void UpdateProcedure::CheckReadDescription() {
    if (CheckCancelled(CheckRow)) return EndCheck(false);
    // Checked as received, in memory: no file in between that could change.
    auto description = ReadUpdateDescription(descriptionText_, memory_, source_.PublicKeyHex);
    // An older description than the one installed is a replay, however well signed.
    if (!description || !MayInstall(*description, descriptionText_, installed_))
        return FailCheck("Error reading update information");
    updateVersion_ = std::move(description->Version);
    updateSequence_ = description->Sequence;
    entries_ = std::move(description->Entries);
    view_.Rows[CheckRow].Result = StageResult::Tick;
    SetDetail(CheckRow, VersionsDiffer() ? "Update version " + updateVersion_ + " found"
                                         : "Current version is up to date");
    if (!programFolderWritable_) return EndCheckUnwritable();
    EndCheck(true);
}

// ---- stage 2: backup ----------------------------------------------------------

void UpdateProcedure::RunUpdate() {
    if (view_.Busy || !view_.ActionVisible) return;
    view_.Busy = true;
    cancelRequested_ = false;
    view_.ActionVisible = false;
    view_.RetryVisible = false;
    view_.CancelLeft = CancelAlone;
    Changed();
    Then(&UpdateProcedure::BackupCreateFolder);
}

void UpdateProcedure::BackupCreateFolder() {
    if (CheckCancelled(BackupRow)) return EndRun(false);
    SetDetail(BackupRow, "Initialising");
    if (!env_.Files.CreateOwnFolder(backupFolder_))
        return FailRun(BackupRow, "Unable to create backup directory");
    Then(&UpdateProcedure::BackupStart);
}

void UpdateProcedure::BackupStart() {
    if (CheckCancelled(BackupRow)) return EndRun(false);
    // Only a mark says a backup exists, and only for the names it lists.
    const auto mark = ReadBackupMark();
    if (mark && mark->Version == installed_.Version) {
        backup_ = *mark;
    } else {
        backup_ = BackupMark{installed_.Version, {}};
    }
    if (std::all_of(entries_.begin(), entries_.end(),
                    [this](const UpdateEntry& e) { return BackedUp(e.Name); })) {
        SetDetail(BackupRow, "Backup already present");
        Tick(BackupRow);
        return Then(&UpdateProcedure::DownloadStart);
    }
    entry_ = 0;
    Then(&UpdateProcedure::BackupEntry);
}

bool UpdateProcedure::BackedUp(const std::string& name) const {
    return std::find(backup_.Names.begin(), backup_.Names.end(), name) != backup_.Names.end();
}

void UpdateProcedure::BackupEntry() {
    if (CheckCancelled(BackupRow)) return EndRun(false);
    if (entry_ == entries_.size()) {
        // Without the mark a later run would back up again, over the good copies
        // with files a failed apply may already have replaced.
        if (!WriteBackupMark(backup_)) return FailRun(BackupRow, Failed(MarkFileName));
        SetDetail(BackupRow, "Backup complete");
        Tick(BackupRow);
        return Then(&UpdateProcedure::DownloadStart);
    }
    const auto& name = entries_[entry_].Name;
    ++entry_;
    // A copy made for this version earlier is the original; a later one could
    // be a file a failed apply already replaced.
    if (BackedUp(name)) return Then(&UpdateProcedure::BackupEntry);
    SetDetail(BackupRow, name);
    const auto installed = programFolder_ / name;
    if (env_.Files.Exists(installed) && !env_.Files.CopyWholeFile(installed, backupFolder_ / name))
        return FailRun(BackupRow, Failed(name));
    backup_.Names.push_back(name);
    Then(&UpdateProcedure::BackupEntry);
}

// ---- stage 3: download ----------------------------------------------------------

void UpdateProcedure::DownloadStart() {
    if (CheckCancelled(DownloadRow)) return EndRun(false);
    SetDetail(DownloadRow, "Initialising");
    if (ReadUpdateMark() == updateVersion_) {
        SetDetail(DownloadRow, "Download already present");
        Tick(DownloadRow);
        return Then(&UpdateProcedure::ApplyStart);
    }
    entry_ = 0;
    Then(&UpdateProcedure::DownloadEntry);
}

void UpdateProcedure::DownloadEntry() {
    if (CheckCancelled(DownloadRow)) return EndRun(false);
    if (entry_ == entries_.size()) {
        if (!WriteUpdateMark()) return FailRun(DownloadRow, Failed(MarkFileName));
        SetDetail(DownloadRow, "Download complete");
        Tick(DownloadRow);
        return Then(&UpdateProcedure::ApplyStart);
    }
    const auto& entry = entries_[entry_];
    view_.Rows[DownloadRow].Heading = "Downloading update " + EntryCounter();
    SetDetail(DownloadRow, entry.Name);
    const auto size = ParseArchiveSize(entry.Size);
    if (!size) return FailRun(DownloadRow, Failed(entry.Name));
    StartDownload({entry.Archive, entry.Name, true, *size, false, ArchiveTotalMs(*size), [this](bool ok) {
                       if (!ok) return FailRun(DownloadRow, Failed(entries_[entry_].Name));
                       Then(&UpdateProcedure::DecompressEntry);
                   }});
}

void UpdateProcedure::DecompressEntry() {
    if (CheckCancelled(DownloadRow)) return EndRun(false);
    const auto& entry = entries_[entry_];
    view_.Rows[DownloadRow].Heading = "Decompressing update " + EntryCounter();
    Changed();
    const auto output = updateFolder_ / entry.Name;
    // Decoding stops at the signed size and hashes as it writes: a small hostile
    // archive never grows beyond what the publisher declared.
    std::string hash;
    if (!env_.Files.Decompress(updateFolder_ / entry.Archive, output,
                               static_cast<std::uint64_t>(entry.FileSize), hash))
        return FailRun(DownloadRow, Failed(entry.Name));
    if (hash != entry.Sha256) {
        env_.Files.RemoveFile(output);
        return FailRun(DownloadRow, Failed(entry.Name));
    }
    env_.Files.RemoveFile(updateFolder_ / entry.Archive);
    ++entry_;
    Then(&UpdateProcedure::DownloadEntry);
}

// ---- stage 4: apply -----------------------------------------------------------

void UpdateProcedure::ApplyStart() {
    if (CheckCancelled(ApplyRow)) return EndRun(false);
    if (env_.Program.MainProgramRunning()) return FailRun(ApplyRow, "Close comparison application and retry");
    entry_ = 0;
    Then(&UpdateProcedure::ApplyEntry);
}

void UpdateProcedure::ApplyEntry() {
    if (CheckCancelled(ApplyRow)) return EndRun(false);
    if (entry_ == entries_.size()) return Then(&UpdateProcedure::ApplyVersion);
    const auto& entry = entries_[entry_];
    SetDetail(ApplyRow, entry.Name);
    std::string bytes;
    if (!env_.Files.ReadFile(updateFolder_ / entry.Name, bytes,
                             static_cast<std::uintmax_t>(entry.FileSize)) ||
        Sha256Hex(bytes) != entry.Sha256) {
        // The update folder no longer holds this version: let the next run fetch
        // it again instead of failing here for ever.
        env_.Files.RemoveFile(updateFolder_ / MarkFileName);
        return FailRun(ApplyRow, Failed(entry.Name));
    }
    if (!env_.Files.InstallFile(programFolder_ / entry.Name, bytes, entry.Executable))
        return FailRun(ApplyRow, Failed(entry.Name));
    ++entry_;
    Then(&UpdateProcedure::ApplyEntry);
}

void UpdateProcedure::ApplyVersion() {
    if (CheckCancelled(ApplyRow)) return EndRun(false);
    SetDetail(ApplyRow, "Updating version number");
    if (!env_.Versions.Write({updateVersion_, updateSequence_, Sha256Hex(descriptionText_)}))
        return FailRun(ApplyRow, "Unable to update version in registry");
    view_.Rows[ApplyRow].Result = StageResult::Tick;
    SetDetail(ApplyRow, "Update complete");
    EndRun(true);
}

} // namespace vt
