// Stand-ins for the update procedure's surroundings: an event loop that runs
// posted tasks on demand, a web site in memory, the real disk with failures on
// request, and an install record and program lock in memory.
#pragma once

#include "common/HttpClient.h"
#include "updater/DiskFileSystem.h"
#include "updater/UpdateCrypto.h"
#include "updater/UpdaterServices.h"

#include <algorithm>

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vt::test {

class FakeLoop : public TaskScheduler {
  public:
    void Post(std::function<void()> task) override { tasks_.push_back(std::move(task)); }

    // Runs tasks until none is left (or a test hook stops a runaway).
    void RunUntilIdle() {
        for (int guard = 0; !tasks_.empty() && guard < 100000; ++guard) {
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            task();
        }
    }

  private:
    std::deque<std::function<void()>> tasks_;
};

struct FakeResponse {
    int status = 200;
    std::string body;
    bool transportError = false; // the connection breaks after the body
};

// Serves responses by URL, one piece per loop task, so that clicks can land
// between pieces.
class FakeWebSite : public HttpClient {
  public:
    explicit FakeWebSite(FakeLoop& loop) : loop_(loop) {}

    std::map<std::string, FakeResponse> responses; // a missing URL answers 404
    std::vector<std::string> requests;
    std::vector<HttpOptions> options; // of each request
    // Runs after each delivered piece: url, pieces delivered so far.
    std::function<void(const std::string&, int)> afterPiece;

    std::unique_ptr<HttpTransfer> Get(const std::string& url, const HttpOptions& options,
                                      PieceHandler onPiece, DoneHandler onDone) override {
        requests.push_back(url);
        this->options.push_back(options);
        auto it = responses.find(url);
        const FakeResponse response =
            it != responses.end() ? it->second : FakeResponse{404, "Not found", false};
        auto transfer = std::make_unique<Transfer>(*this, url, response, options.PieceSize,
                                                   std::move(onPiece), std::move(onDone));
        transfer->Schedule();
        return transfer;
    }

  private:
    class Transfer : public HttpTransfer {
      public:
        Transfer(FakeWebSite& site, std::string url, FakeResponse response, std::size_t pieceSize,
                 PieceHandler onPiece, DoneHandler onDone)
            : site_(site), url_(std::move(url)), response_(std::move(response)), pieceSize_(pieceSize),
              onPiece_(std::move(onPiece)), onDone_(std::move(onDone)) {}
        ~Transfer() override { *alive_ = false; }

        void Abort() override { End(false); }

        void Schedule() {
            std::weak_ptr<bool> alive = alive_;
            site_.loop_.Post([this, alive] {
                if (const auto a = alive.lock(); a && *a) Step();
            });
        }

      private:
        void Step() {
            if (ended_) return;
            if (offset_ < response_.body.size()) {
                const auto piece = std::string_view(response_.body).substr(offset_, pieceSize_);
                offset_ += piece.size();
                ++pieces_;
                const auto alive = alive_;
                const bool more = onPiece_(piece);
                if (!*alive || ended_) return;
                if (!more) return End(false);
                if (site_.afterPiece) site_.afterPiece(url_, pieces_);
                if (!*alive || ended_) return;
                return Schedule();
            }
            End(!response_.transportError);
        }

        void End(bool finished) {
            if (ended_) return;
            ended_ = true;
            HttpOutcome outcome{finished, response_.status};
            const auto onDone = std::move(onDone_);
            onDone(outcome);
        }

        FakeWebSite& site_;
        std::string url_;
        FakeResponse response_;
        std::size_t pieceSize_;
        PieceHandler onPiece_;
        DoneHandler onDone_;
        std::size_t offset_ = 0;
        int pieces_ = 0;
        bool ended_ = false;
        std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    };

    FakeLoop& loop_;
};

// The real disk, with chosen operations failing; archives are "decompressed" by
// copying, so these tests do not depend on the codec.
class FaultyDisk : public DiskFileSystem {
  public:
    std::set<std::string> failCreateFolder; // folder names
    std::set<std::string> failCopyTo;       // target file names
    std::set<std::string> failReplace;      // file names
    std::set<std::string> failDecompress;   // archive names
    std::set<std::string> failMarkWrites;   // folder names whose current.cohini cannot be written
    std::string unwritable;                 // when set, the reason no folder can be written

    bool CanWriteIn(const std::filesystem::path& folder, std::string& reason) override {
        if (unwritable.empty()) return DiskFileSystem::CanWriteIn(folder, reason);
        reason = unwritable;
        return false;
    }
    bool CreateOwnFolder(const std::filesystem::path& folder) override {
        return !failCreateFolder.count(folder.filename().string()) && DiskFileSystem::CreateOwnFolder(folder);
    }
    bool CopyWholeFile(const std::filesystem::path& source, const std::filesystem::path& target) override {
        return !failCopyTo.count(target.filename().string()) && DiskFileSystem::CopyWholeFile(source, target);
    }
    bool InstallFile(const std::filesystem::path& file, std::string_view bytes, bool executable) override {
        return !failReplace.count(file.filename().string()) &&
               DiskFileSystem::InstallFile(file, bytes, executable);
    }
    bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes) override {
        if (file.filename() == "current.cohini" &&
            failMarkWrites.count(file.parent_path().filename().string()))
            return false;
        return DiskFileSystem::ReplaceFile(file, bytes);
    }
    bool Decompress(const std::filesystem::path& archive, const std::filesystem::path& output,
                    std::uint64_t maxSize, std::string& sha256Hex) override {
        std::string bytes;
        if (failDecompress.count(archive.filename().string()) || !ReadFile(archive, bytes, maxSize) ||
            !DiskFileSystem::ReplaceFile(output, bytes))
            return false;
        sha256Hex = Sha256Hex(bytes);
        return true;
    }
};

class FakeVersionStore : public InstalledVersionStore {
  public:
    InstalledUpdate record;
    bool readFails = false;
    bool writeFails = false;

    bool Read(InstalledUpdate& installed) override {
        if (readFails) return false;
        installed = record;
        return true;
    }
    bool Write(const InstalledUpdate& installed) override {
        if (writeFails) return false;
        record.Version = installed.Version;
        if (installed.Sequence >= record.Sequence) {
            record.Sequence = installed.Sequence;
            record.DescriptionSha256 = installed.DescriptionSha256;
        }
        return true;
    }
};

class FakeProgram : public RunningProgramCheck {
  public:
    bool running = false;
    bool MainProgramRunning() override { return running; }
};

} // namespace vt::test
