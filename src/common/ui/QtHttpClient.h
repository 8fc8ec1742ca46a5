// HttpClient over Qt Network: asynchronous GETs on the event loop of the
// thread that owns the client.
#pragma once

#include "common/HttpClient.h"

#include <QNetworkAccessManager>

namespace vt {

class QtHttpClient : public HttpClient {
  public:
    QtHttpClient();

    // Requests follow redirects only to addresses that are allowed for updates
    // and never from https to a weaker scheme; only status 200 is a success for
    // the callers, the status is reported as received.
    std::unique_ptr<HttpTransfer> Get(const std::string& url, const HttpOptions& options,
                                      PieceHandler onPiece, DoneHandler onDone) override;

  private:
    QNetworkAccessManager manager_;
};

} // namespace vt
