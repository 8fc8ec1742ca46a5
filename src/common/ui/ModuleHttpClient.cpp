#include "common/ui/ModuleHttpClient.h"

#include "common/ui/ProgramModule.h"

#include <QObject>
#include <QTimer>

#include <utility>

namespace vt {

namespace {

// A transfer that cannot start: its done handler runs once, from the event
// loop (never from inside Get), with no response.
class FailedTransfer final : public HttpTransfer {
  public:
    explicit FailedTransfer(HttpClient::DoneHandler onDone) : onDone_(std::move(onDone)) {
        QTimer::singleShot(0, &context_, [this] { Finish(); });
    }
    void Abort() override { Finish(); }

  private:
    void Finish() {
        if (!onDone_) return;
        // Last: the handler may destroy this object.
        const HttpClient::DoneHandler onDone = std::exchange(onDone_, nullptr);
        onDone(HttpOutcome{});
    }

    QObject context_; // destroyed with the transfer, and the pending call with it
    HttpClient::DoneHandler onDone_;
};

} // namespace

ModuleHttpClient::ModuleHttpClient(QString moduleFile)
    : moduleFile_(moduleFile.isEmpty() ? ProgramModuleFile(NetworkModule) : std::move(moduleFile)) {}

ModuleHttpClient::~ModuleHttpClient() = default;

std::unique_ptr<HttpTransfer> ModuleHttpClient::Get(const std::string& url, const HttpOptions& options,
                                                    PieceHandler onPiece, DoneHandler onDone) {
    if (!client_) {
        error_.clear();
        if (const auto make = reinterpret_cast<MakeHttpClientEntry>(
                ProgramModuleEntry(moduleFile_, NetworkModuleEntry, error_)))
            client_.reset(make());
    }
    if (!client_) return std::make_unique<FailedTransfer>(std::move(onDone));
    return client_->Get(url, options, std::move(onPiece), std::move(onDone));
}

} // namespace vt
