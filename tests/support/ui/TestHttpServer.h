// A small HTTP/1.1 server on 127.0.0.1 serving the files of one folder, with
// per-file tricks: another status, a redirect, or a body that stops after a
// number of bytes until released, or one that comes a byte at a time. It speaks TLS when given a certificate.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace vt::test {

class TestHttpServer : public QObject {
  public:
    explicit TestHttpServer(QString folder);
    ~TestHttpServer() override;

    bool Start();
    // Serves https with this configuration (certificate and key) instead.
    bool StartTls(const QSslConfiguration& configuration);
    QString BaseUrl() const; // "http://127.0.0.1:<port>/" or "https://..."

    void SetStatus(const QString& name, int status) { statuses_[name] = status; }
    void SetRedirect(const QString& name, const QString& location) { redirects_[name] = location; }
    // Sends the headers and the first bytes of this file, then waits for Release.
    void HoldAfter(const QString& name, qint64 bytes) { holds_[name] = bytes; }
    // Sends what is held and holds nothing from now on.
    void Release();
    // Sends the headers of this file at once, then its body one byte every intervalMs.
    void Trickle(const QString& name, int intervalMs) { trickles_[name] = intervalMs; }

    // Requested file names in order, percent-decoded.
    QStringList requests;

  private:
    void Accept();
    void Serve(QTcpSocket* socket);

    QString folder_;
    std::unique_ptr<QTcpServer> server_;
    bool tls_ = false;
    QHash<QTcpSocket*, QByteArray> pending_;
    QHash<QString, int> statuses_;
    QHash<QString, QString> redirects_;
    QHash<QString, qint64> holds_;
    QHash<QString, int> trickles_;
    struct Held {
        QPointer<QTcpSocket> socket;
        QByteArray rest;
    };
    QList<Held> held_;
};

} // namespace vt::test
