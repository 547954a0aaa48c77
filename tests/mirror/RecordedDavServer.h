#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// A stand-in server on 127.0.0.1 that answers each request with a reply written out in the
// test, as a real server was once recorded answering, or as a hostile one would. It runs on
// the test's thread: the blocking client's own event loop serves it.
class RecordedDavServer {
public:
    struct Request {
        QByteArray method;
        QString path;
        QByteArray headers;  // as sent, one "Name: value" a line
        QByteArray body;
    };
    // The whole reply: status line, headers and body.
    using Responder = std::function<QByteArray(const Request &)>;

    explicit RecordedDavServer(Responder responder);

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort())); }
    const QList<Request> &requests() const { return requests_; }

    // A reply with a body and its length.
    static QByteArray reply(int status, const QByteArray &body, const QByteArray &extraHeaders = {});
    static QByteArray multistatus(const QByteArray &responses, const QByteArray &syncToken = {});

private:
    void serve(QTcpSocket *socket);

    QTcpServer server_;
    Responder responder_;
    QList<Request> requests_;
};
