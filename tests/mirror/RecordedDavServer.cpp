/*
 * Accepts connections on a local port, cuts complete HTTP requests out of each socket's byte
 * stream and writes back what the test's responder returns for them. A complete request goes into
 * requests_ before the responder runs, so a test can also inspect one that got no answer. The
 * static builders put together replies for a responder to return. The work happens in Qt signal
 * handlers, so the server's thread must run an event loop.
 */
#include "RecordedDavServer.h"

#include <QTcpSocket>

RecordedDavServer::RecordedDavServer(Responder responder) : responder_(std::move(responder))
{
    // Port 0 lets the system pick a free port, which url() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection())
            serve(socket);
    });
}

void RecordedDavServer::serve(QTcpSocket *socket)
{
    // A request may arrive in several pieces, so its bytes must outlive one readyRead call; the
    // handler's copy of the pointer keeps them.
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll();
        // One request at a time: headers, then as many body bytes as Content-Length says.
        while (true) {
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer->left(end);
            qsizetype length = 0;
            for (const QByteArray &l : head.split('\n'))
                if (l.toLower().startsWith("content-length:"))
                    length = l.mid(15).trimmed().toLongLong();
            // With the blank line at byte 60 and Content-Length 10, the request is whole at 60 + 4
            // + 10 = 74 bytes. Without that header the length stays 0.
            if (buffer->size() < end + 4 + length)
                return;
            Request r;
            const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
            r.method = first.value(0);
            r.path = QUrl::fromPercentEncoding(first.value(1));
            r.headers = head.mid(head.indexOf("\r\n") + 2);
            r.body = buffer->mid(end + 4, length);
            buffer->remove(0, end + 4 + length);
            requests_.append(r);
            const QByteArray answer = responder_(r);
            if (answer.isEmpty())
                return;  // a server that never answers
            socket->write(answer);
        }
    });
}

QByteArray RecordedDavServer::reply(int status, const QByteArray &body, const QByteArray &extraHeaders)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Recorded\r\nContent-Type: application/xml; charset=utf-8\r\n"
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n" + extraHeaders + "\r\n" + body;
}

QByteArray RecordedDavServer::multistatus(const QByteArray &responses, const QByteArray &syncToken)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<multistatus xmlns=\"DAV:\" "
                      "xmlns:C=\"urn:ietf:params:xml:ns:caldav\" xmlns:Q=\"urn:x-quillory:\">" + responses;
    if (!syncToken.isEmpty())
        body += "<sync-token>" + syncToken + "</sync-token>";
    return body + "</multistatus>";
}
