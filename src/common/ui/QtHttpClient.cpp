#include "common/ui/QtHttpClient.h"

#include "common/UpdateUrl.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace vt {

namespace {

// The system's proxy settings, except for this machine itself.
class SystemProxyFactory : public QNetworkProxyFactory {
  public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        const QString host = query.peerHostName();
        if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
            QHostAddress(host).isLoopback())
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

bool RedirectAllowed(const QUrl& from, const QUrl& to) {
    const bool weaker = from.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
                        to.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0;
    return !weaker && IsAllowedUpdateUrl(to.toString(QUrl::FullyEncoded).toStdString());
}

class QtHttpTransfer final : public HttpTransfer {
  public:
    QtHttpTransfer(QNetworkReply* reply, const HttpOptions& options, HttpClient::PieceHandler onPiece,
                   HttpClient::DoneHandler onDone)
        : reply_(reply), originalUrl_(reply->request().url()), previousHop_(originalUrl_),
          pieceSize_(options.PieceSize == 0 ? 1 : options.PieceSize), onPiece_(std::move(onPiece)),
          onDone_(std::move(onDone)) {
        // The transfer time-out only measures silence; this bounds the whole.
        auto* deadline = new QTimer(reply);
        deadline->setSingleShot(true);
        connections_[3] = QObject::connect(deadline, &QTimer::timeout, reply, [this] { Abort(); });
        deadline->start(std::max(options.TotalMs, 1));
        connections_[0] = QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] { Drain(); });
        connections_[1] = QObject::connect(reply, &QNetworkReply::finished, reply, [this] { Finish(); });
        connections_[2] =
            QObject::connect(reply, &QNetworkReply::redirected, reply, [this](const QUrl& target) {
                // By now the reply's own url() already is the target: judge the
                // hop from the address this transfer was really at.
                const QUrl next = previousHop_.resolved(target);
                if (RedirectAllowed(originalUrl_, next) && RedirectAllowed(previousHop_, next)) {
                    previousHop_ = next;
                    emit reply_->redirectAllowed();
                } else {
                    redirectRefused_ = true;
                    reply_->abort();
                }
            });
        if (reply->isFinished()) {
            // Finished before we listened (a refused address): report it from the event loop.
            QMetaObject::invokeMethod(
                reply,
                [this, alive = std::weak_ptr<bool>(alive_)] {
                    if (const auto a = alive.lock(); a && *a) Finish();
                },
                Qt::QueuedConnection);
        }
    }

    ~QtHttpTransfer() override {
        *alive_ = false;
        if (!reply_) return;
        for (const auto& c : connections_) QObject::disconnect(c);
        reply_->abort();
        reply_->deleteLater();
    }

    void Abort() override {
        if (finished_ || !reply_) return;
        stopped_ = true;
        reply_->abort(); // finishes the reply, which runs the done handler
    }

  private:
    // Hands over what has arrived in pieces; a handler may stop the transfer or
    // destroy this object.
    void Drain() {
        const auto alive = alive_;
        while (!stopped_ && reply_ && reply_->bytesAvailable() > 0) {
            const QByteArray piece = reply_->read(static_cast<qint64>(pieceSize_));
            if (piece.isEmpty()) break;
            const bool more =
                onPiece_(std::string_view(piece.constData(), static_cast<std::size_t>(piece.size())));
            if (!*alive) return;
            if (!more) {
                stopped_ = true;
                reply_->abort();
                return;
            }
        }
    }

    void Finish() {
        if (finished_) return;
        const auto alive = alive_;
        if (reply_->error() == QNetworkReply::NoError) Drain();
        if (!*alive || finished_) return;
        finished_ = true;
        HttpOutcome outcome;
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        outcome.Status = status.isValid() ? status.toInt() : -1;
        outcome.Finished = !stopped_ && !redirectRefused_ && reply_->error() == QNetworkReply::NoError;
        for (const auto& c : connections_) QObject::disconnect(c);
        reply_->deleteLater();
        reply_ = nullptr;
        // Last: the handler may destroy this object.
        const auto onDone = std::move(onDone_);
        onDone(outcome);
    }

    QPointer<QNetworkReply> reply_;
    QUrl originalUrl_;
    QUrl previousHop_;
    std::size_t pieceSize_;
    HttpClient::PieceHandler onPiece_;
    HttpClient::DoneHandler onDone_;
    QMetaObject::Connection connections_[4];
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool stopped_ = false;
    bool finished_ = false;
    bool redirectRefused_ = false;
};

} // namespace

QtHttpClient::QtHttpClient() {
    manager_.setProxyFactory(new SystemProxyFactory);
}

std::unique_ptr<HttpTransfer> QtHttpClient::Get(const std::string& url, const HttpOptions& options,
                                                PieceHandler onPiece, DoneHandler onDone) {
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setTransferTimeout(options.TimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QNetworkReply* reply = manager_.get(request);
    return std::make_unique<QtHttpTransfer>(reply, options, std::move(onPiece), std::move(onDone));
}

} // namespace vt
