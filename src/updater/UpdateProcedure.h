// The updater's procedure: check the web site's update description, then back
// up, download, decompress and apply the files it names, with a row of status per
// stage and Cancel honoured between steps and between received pieces.
//
// Every step runs as its own task on the event loop (TaskScheduler), so the
// window stays responsive and a click on Cancel lands between two steps. The
// window draws View() and calls the four click handlers.
#pragma once

#include "common/HttpClient.h"
#include "common/UpdateSource.h"
#include "updater/UpdateDescription.h"
#include "updater/UpdaterServices.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vt {

enum class StageResult { Hidden, Tick, Cross };

struct StageRow {
    std::string Heading;
    std::string Detail;
    bool Failed = false; // the detail is shown in red instead of lime
    StageResult Result = StageResult::Hidden;
};

inline constexpr int StageCount = 4;
inline constexpr int CancelAlone = 115;       // Cancel's left edge when it is the only button
inline constexpr int CancelBesideOther = 154; // ... beside "Update", "Repair" or "Retry"

struct UpdaterView {
    std::array<StageRow, StageCount + 1> Rows; // rows 1..4; 0 unused
    bool ActionVisible = false;
    std::string ActionCaption; // "Update" or "Repair"
    bool RetryVisible = false;
    int CancelLeft = CancelAlone;
    bool Busy = false;
};

struct UpdaterEnvironment {
    HttpClient& Http;
    UpdateFileSystem& Files;
    InstalledVersionStore& Versions;
    RunningProgramCheck& Program;
    TaskScheduler& Scheduler;
};

class UpdateProcedure {
  public:
    UpdateProcedure(UpdaterEnvironment environment, std::filesystem::path programFolder, UpdateSource source);
    ~UpdateProcedure();
    UpdateProcedure(const UpdateProcedure&) = delete;
    UpdateProcedure& operator=(const UpdateProcedure&) = delete;

    // Runs after every change of View().
    void SetChangeHandler(std::function<void()> onChanged);
    const UpdaterView& View() const { return view_; }
    bool Busy() const { return view_.Busy; }
    bool CanClose() const { return !view_.Busy; }

    // The window became active: a check starts after pending events, unless a
    // check or update is already running.
    void Activate();
    // Stage 1; also the Retry button.
    void CheckForUpdate();
    // Stages 2 to 4; the "Update"/"Repair" button, offered after a successful check.
    void RunUpdate();
    // The Cancel button. True when the window should close now (nothing runs).
    bool Cancel();

  private:
    using Step = void (UpdateProcedure::*)();

    struct Download {
        std::string RemoteName;
        std::string DisplayName;
        bool ShowProgress = false;
        std::int64_t MaxBytes = 0; // the declared size when ShowProgress
        // Kept in memory (received_) instead of a file in the update folder.
        bool ToMemory = false;
        int TotalMs = 0; // the request's deadline
        std::function<void(bool ok)> Then;
    };

    // A backup mark: the installed version whose files Backup/ holds, and the
    // names it holds them for.
    struct BackupMark {
        std::string Version;
        std::vector<std::string> Names;
    };

    void Then(Step step);
    void Changed();
    void SetDetail(int row, std::string detail);
    void Tick(int row);
    void ShowFailure(int row, const std::string& text);
    bool CheckCancelled(int row);
    void EndCheck(bool ok);
    void EndCheckUnwritable();
    void EndRun(bool ok);
    void FailCheck(const std::string& text);
    void FailRun(int row, const std::string& text);
    std::string ReadUpdateMark();
    bool WriteUpdateMark();
    std::optional<BackupMark> ReadBackupMark();
    bool WriteBackupMark(const BackupMark& mark);
    bool VersionsDiffer() const { return installed_.Version != updateVersion_; }
    std::string EntryCounter() const;

    void StartDownload(Download download);
    bool ReceivePiece(std::string_view piece);
    void FinishDownload(const HttpOutcome& outcome);

    void CheckReadInstalledVersion();
    void CheckProgramFolder();
    void CheckDownloadDescription();
    void CheckDownloadSignature();
    void CheckReadDescription();
    void BackupCreateFolder();
    void BackupStart();
    void BackupEntry();
    bool BackedUp(const std::string& name) const;
    void DownloadStart();
    void DownloadEntry();
    void DecompressEntry();
    void ApplyStart();
    void ApplyEntry();
    void ApplyVersion();

    UpdaterEnvironment env_;
    std::filesystem::path programFolder_;
    std::filesystem::path backupFolder_;
    std::filesystem::path updateFolder_;
    UpdateSource source_;
    std::function<void()> onChanged_;
    UpdaterView view_;

    InstalledUpdate installed_;
    bool programFolderWritable_ = true;
    std::string unwritableReason_;
    std::string descriptionText_;
    std::chrono::steady_clock::time_point descriptionStarted_;
    std::string updateVersion_;
    std::int64_t updateSequence_ = 0;
    std::vector<UpdateEntry> entries_;
    bool cancelRequested_ = false;
    std::size_t entry_ = 0; // 0-based position in entries_ of the stage's current entry

    Download download_;
    std::unique_ptr<FileSink> sink_;
    std::string memory_; // what a download to memory received
    std::int64_t received_ = 0;
    BackupMark backup_;            // the mark the running backup will write
    bool downloadRefused_ = false; // write failed or more than the allowed bytes arrived
    // Posted tasks check this so none runs after the procedure is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    // Last member: destroyed first, so no transfer handler outlives the rest.
    std::unique_ptr<HttpTransfer> transfer_;
};

} // namespace vt
