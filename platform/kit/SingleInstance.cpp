/*
 * Passes URLs from a later launch to the running one over a local socket, as newline-ended lines:
 * open, the URLs, end, answered by ok. handOver() blocks on the sending side; on the other,
 * accept() ties each connection to readFrom(), which collects the message and emits
 * urlsReceived(). Call handOver() first and listen() only when it fails, since listen() removes a
 * socket name it can't bind.
 */
#include "platform/kit/SingleInstance.h"

#include "platform/foundation/Paths.h"

#include <QCryptographicHash>
#include <QUrl>
#include <QLocalServer>
#include <QLocalSocket>
#include <QVariant>

#include <unistd.h>

namespace kit {
namespace {
const QByteArray openLine = "open";
const QByteArray endLine = "end";
const QByteArray ackLine = "ok\n";
constexpr qint64 maxMessageBytes = 64 * 1024;
// Counted in UTF-8 bytes per line; a longer line is skipped, while a message above maxMessageBytes
// ends the connection.
constexpr int maxUrlLength = 8192;
const char *const bufferProperty = "kitInstanceBuffer";
}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , name_(std::move(serverName))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName()
{
    const QByteArray home = QCryptographicHash::hash(foundation::Paths::configDir().toUtf8(), QCryptographicHash::Sha1)
                                .toHex()
                                .left(12);
    return QStringLiteral("quillory-%1-%2").arg(QString::number(::getuid()), QString::fromLatin1(home));
}

// The timeout applies to each wait anew, so the whole call can take longer than timeoutMs.
bool SingleInstance::handOver(const QStringList &urls, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray message = openLine + '\n';
    for (const QString &url : urls) {
        // A newline inside a URL would arrive as two lines, so such a URL is left out.
        if (!url.contains(QLatin1Char('\n')))
            message += url.toUtf8() + '\n';
    }
    message += endLine + '\n';
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray reply;
    while (!reply.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
        reply += socket.readAll();
    }
    socket.disconnectFromServer();
    return reply.startsWith(ackLine);
}

bool SingleInstance::listen()
{
    if (server_)
        return server_->isListening();
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // Only reached after no instance answered: the socket is a dead one's.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_))
            return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

bool SingleInstance::isListening() const
{
    return server_ && server_->isListening();
}

void SingleInstance::accept()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes may have come before readyRead was connected, and no signal would tell of them.
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket *socket)
{
    // A message can arrive in pieces; the property keeps each connection's part until the rest
    // comes.
    QByteArray buffer = socket->property(bufferProperty).toByteArray() + socket->readAll();
    if (buffer.size() > maxMessageBytes) {
        socket->abort();
        return;
    }
    socket->setProperty(bufferProperty, buffer);
    const QList<QByteArray> lines = buffer.split('\n');
    // Complete once the "end" line has arrived (split leaves an empty tail after it).
    if (lines.size() < 3 || lines.last() != QByteArray() || lines.at(lines.size() - 2) != endLine)
        return;
    if (lines.first() != openLine) {
        socket->abort();
        return;
    }
    QStringList urls;
    // With one URL the split gives open, the URL, end and an empty tail: size 4, so i takes only
    // the value 1.
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        const QByteArray &line = lines.at(i);
        if (line.isEmpty() || line.size() > maxUrlLength)
            continue;
        const QString text = QString::fromUtf8(line);
        const QUrl url(text, QUrl::StrictMode);
        // Drops text without a scheme and one-letter schemes, as in c:/x.
        if (url.isValid() && url.scheme().size() > 1)
            urls.append(text);
    }
    socket->setProperty(bufferProperty, QByteArray());
    // Answered before the signal, so the sender doesn't wait for its receivers; an empty list is
    // still emitted.
    socket->write(ackLine);
    socket->flush();
    emit urlsReceived(urls);
}

}  // namespace kit
