// The program's HTTP client: the Qt Network one (QtHttpClient), made on the
// first request from a module beside the program (veltrane-network), so Qt
// Network is not loaded at start-up. When the module cannot be loaded every
// transfer fails, as a transfer that got no response does.
#pragma once

#include "common/HttpClient.h"

#include <QString>

#include <memory>

namespace vt {

// The module's entry: a new client, owned by the caller.
using MakeHttpClientEntry = HttpClient* (*)();
inline constexpr char NetworkModule[] = "veltrane-network";
inline constexpr char NetworkModuleEntry[] = "VeltraneMakeHttpClient";

class ModuleHttpClient : public HttpClient {
  public:
    // moduleFile: where the module is; the program folder's unless told.
    explicit ModuleHttpClient(QString moduleFile = {});
    ~ModuleHttpClient() override;

    std::unique_ptr<HttpTransfer> Get(const std::string& url, const HttpOptions& options,
                                      PieceHandler onPiece, DoneHandler onDone) override;

    // Why the module could not be loaded; empty while it has not been tried
    // or has loaded.
    const QString& LoadError() const { return error_; }

  private:
    QString moduleFile_;
    std::unique_ptr<HttpClient> client_;
    QString error_;
};

} // namespace vt
