#include "support/ui/TestHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QSslServer>
#include <QTimer>
#include <QUrl>

namespace vt::test {

namespace {

QByteArray ReasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

TestHttpServer::TestHttpServer(QString folder) : folder_(std::move(folder)) {}

TestHttpServer::~TestHttpServer() {
    // The sockets are the server's children: end them while our handlers' state still exists.
    if (!server_) return;
    for (QTcpSocket* socket : server_->findChildren<QTcpSocket*>()) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

bool TestHttpServer::Start() {
    server_ = std::make_unique<QTcpServer>();
    connect(server_.get(), &QTcpServer::newConnection, this, [this] { Accept(); });
    return server_->listen(QHostAddress::LocalHost, 0);
}

bool TestHttpServer::StartTls(const QSslConfiguration& configuration) {
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    // A connection is handed over once its handshake is done.
    connect(server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] { Accept(); });
    server_ = std::move(server);
    tls_ = true;
    return server_->listen(QHostAddress::LocalHost, 0);
}

QString TestHttpServer::BaseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2/")
        .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(server_->serverPort());
}

void TestHttpServer::Release() {
    for (auto& h : held_) {
        if (!h.socket) continue;
        h.socket->write(h.rest);
        h.socket->disconnectFromHost();
    }
    held_.clear();
    holds_.clear();
}

void TestHttpServer::Accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            pending_[socket] += socket->readAll();
            if (pending_[socket].contains("\r\n\r\n")) Serve(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            socket->deleteLater();
        });
    }
}

void TestHttpServer::Serve(QTcpSocket* socket) {
    const QByteArray request = pending_.take(socket);
    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    QString name = line.size() >= 2 ? QUrl::fromPercentEncoding(line[1]).mid(1) : QString();
    requests << name;

    int status = 200;
    QByteArray body;
    QByteArray extra;
    QFile file(folder_ + "/" + name);
    if (redirects_.contains(name)) {
        status = 302;
        extra = "Location: " + redirects_[name].toLatin1() + "\r\n";
    } else if (!name.isEmpty() && !name.contains('/') && !name.contains("..") &&
               file.open(QIODevice::ReadOnly)) {
        body = file.readAll();
    } else {
        status = 404;
        body = "<html>not here</html>";
    }
    status = statuses_.value(name, status);

    socket->write("HTTP/1.1 " + QByteArray::number(status) + " " + ReasonPhrase(status) +
                  "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" + extra +
                  "Connection: close\r\n\r\n");
    if (trickles_.contains(name)) {
        auto* timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent = qsizetype(0)]() mutable {
            if (sent == body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(body.mid(sent++, 1));
        });
        timer->start(trickles_.value(name));
        return;
    }
    if (holds_.contains(name)) {
        const qint64 first = holds_.value(name);
        socket->write(body.left(first));
        held_.push_back({socket, body.mid(first)});
        return;
    }
    socket->write(body);
    socket->disconnectFromHost();
}

} // namespace vt::test
