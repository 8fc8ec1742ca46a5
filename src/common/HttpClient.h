// The HTTP client both programs use for the update check and the updater's
// downloads. The core only sees this interface; the Qt Network implementation
// lives in common/ui.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vt {

struct HttpOptions {
    int TimeoutMs = 10000;        // a transfer with no traffic for this long fails
    std::size_t PieceSize = 1024; // the body arrives in pieces of at most this size
    // A transfer still running this long after it started fails however much
    // traffic there is: a server that trickles a byte now and then stalls it
    // as surely as one that sends nothing.
    int TotalMs = 15000;
};

// What is left of totalMs since started, for the next transfer of a run that
// shares one time limit: at least 1 ms, so a late transfer fails at once.
inline int RemainingMs(int totalMs, std::chrono::steady_clock::time_point started) {
    const std::int64_t spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count();
    return static_cast<int>(std::clamp<std::int64_t>(totalMs - spent, 1, std::max(totalMs, 1)));
}

struct HttpOutcome {
    bool Finished = false; // the whole body arrived without a transport error or abort
    int Status = -1;       // HTTP status code; -1 when no response was received
};

// One running GET. Destroying it stops the transfer; no handler runs afterwards.
class HttpTransfer {
  public:
    virtual ~HttpTransfer() = default;
    // Stops the transfer; the done handler still runs once (not finished).
    virtual void Abort() = 0;
};

class HttpClient {
  public:
    // Receives the body in order; returning false stops the transfer like Abort.
    using PieceHandler = std::function<bool(std::string_view piece)>;
    // Runs exactly once per transfer (unless it is destroyed first). It may run
    // from inside Abort, never from inside Get.
    using DoneHandler = std::function<void(const HttpOutcome& outcome)>;

    virtual ~HttpClient() = default;
    virtual std::unique_ptr<HttpTransfer> Get(const std::string& url, const HttpOptions& options,
                                              PieceHandler onPiece, DoneHandler onDone) = 0;
};

} // namespace vt
