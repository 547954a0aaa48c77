#include "platform/kit/application/SingleInstance.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Paths.h"
#include "platform/kit/application/InstanceLock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QLocalServer>
#include <QLocalSocket>
#include <QVariant>

#include <sys/un.h>
#include <unistd.h>

namespace kit {
namespace {
const QByteArray openLine = "open";
const QByteArray endLine = "end";
const QByteArray ackLine = "ok\n";
constexpr qint64 maxMessageBytes = 64 * 1024;
constexpr int maxUrlLength = 8192;
const char *const bufferProperty = "kitInstanceBuffer";
}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , name_(std::move(serverName))
{
}

SingleInstance::~SingleInstance()
{
    // The socket goes first, so the next holder of the lock finds no listener left behind.
    delete server_;
    server_ = nullptr;
    lock_.reset();
}

QString SingleInstance::defaultServerName()
{
    const QByteArray home = QCryptographicHash::hash(foundation::Paths::configDir().toUtf8(), QCryptographicHash::Sha1)
                                .toHex()
                                .left(12);
    const QString name = QStringLiteral("quillory-%1-%2").arg(QString::number(::getuid()), QString::fromLatin1(home));
    // The user's runtime folder, which only the user can enter; Qt makes it so or gives none.
    // A socket's path has a short limit: in a folder too deep for it, Qt's default place is used.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString inRuntime = runtime.isEmpty() ? QString() : QDir(runtime).filePath(name);
    const bool fits = !inRuntime.isEmpty() && QFile::encodeName(inRuntime).size() < qsizetype(sizeof(sockaddr_un::sun_path));
    return fits ? inRuntime : name;
}

namespace {
// A socket in a folder that only this user can enter is reachable by this user only, whatever the
// socket's own mode; anywhere else the socket itself must be made so.
bool inPrivateFolder(const QString &serverName)
{
    const QFileInfo socket(serverName);
    if (!socket.isAbsolute())
        return false;
    const QFileInfo folder(socket.absolutePath());
    constexpr auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return folder.isDir() && folder.ownerId() == ::getuid() && !(folder.permissions() & others);
}
}  // namespace

bool SingleInstance::handOver(const QStringList &urls, int timeoutMs)
{
    return send(urls, timeoutMs, timeoutMs) == Reply::accepted;
}

SingleInstance::Reply SingleInstance::send(const QStringList &urls, int connectMs, int answerMs)
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(std::max(1, connectMs)))
        return Reply::unreachable;
    QByteArray message = openLine + '\n';
    for (const QString &url : urls) {
        if (!url.contains(QLatin1Char('\n')))
            message += url.toUtf8() + '\n';
    }
    message += endLine + '\n';
    socket.write(message);
    // Once the message is out, the answer is waited for on this one connection: sending it again
    // would open the URL twice when the busy holder gets to both.
    QDeadlineTimer deadline(std::max(1, answerMs));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime()))))
            return socket.state() == QLocalSocket::ConnectedState ? Reply::silent : Reply::unreachable;
    }
    QByteArray reply;
    bool told = false;
    while (!reply.contains('\n')) {
        // Said once, so a launch from a terminal does not look hung while the other one is busy.
        const qint64 slice = told ? deadline.remainingTime() : std::min<qint64>(deadline.remainingTime(), 500);
        if (!socket.waitForReadyRead(int(std::max<qint64>(1, slice)))) {
            if (!told && socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
                told = true;
                foundation::print(QStringLiteral("Quillory is already running and busy; waiting for it to answer."));
                continue;
            }
            if (socket.state() != QLocalSocket::ConnectedState)
                return Reply::unreachable;
            if (deadline.hasExpired())
                return Reply::silent;
            continue;
        }
        reply += socket.readAll();
    }
    socket.disconnectFromServer();
    return reply.startsWith(ackLine) ? Reply::accepted : Reply::unreachable;
}

SingleInstance::ClaimResult SingleInstance::claim(const QStringList &urls, const QString &lockPath, int patienceMs,
                                                  bool listenNow)
{
    QDeadlineTimer deadline(std::max(1, patienceMs));
    auto lock = std::make_unique<InstanceLock>(lockPath);
    bool lockUsable = !lockPath.isEmpty();
    int pauseMs = 20;
    for (;;) {
        if (lockUsable) {
            const InstanceLock::Result taken = lock->tryLock();
            if (taken == InstanceLock::Result::taken) {
                lock_ = std::move(lock);
                if (listenNow && !listen())
                    foundation::print(QStringLiteral("Could not listen for other launches on \"%1\"").arg(name_));
                return {Claim::running, {}};
            }
            if (taken == InstanceLock::Result::unavailable) {
                // An unwritable data folder: the store cannot be written either, so the socket alone decides.
                foundation::print(QStringLiteral("Cannot lock \"%1\" (%2); another start is recognised by its socket only.")
                                      .arg(lockPath, lock->errorString()));
                lockUsable = false;
                if (handOver(urls, 500))
                    return {Claim::handedOver, {}};
                if (listenNow)
                    listen();
                return {Claim::running, {}};
            }
        }
        // Held by a running program: it listens once it has started, and answers between its work.
        const int left = int(std::max<qint64>(1, deadline.remainingTime()));
        const Reply reply = send(urls, std::min(left, 1000), left);
        if (reply == Reply::accepted)
            return {Claim::handedOver, {}};
        if (reply == Reply::silent || deadline.hasExpired()) {
            const std::optional<qint64> holder = lockUsable ? lock->holderProcessId() : std::nullopt;
            return {Claim::noAnswer,
                    QStringLiteral("Quillory is already running on this data%1 but did not answer within %2 seconds; "
                                   "no second copy is started. Try again when it responds, or quit it first.")
                        .arg(holder ? QStringLiteral(" (process %1)").arg(*holder) : QString())
                        .arg(patienceMs / 1000)};
        }
        QThread::msleep(ulong(std::min<qint64>(pauseMs, std::max<qint64>(1, deadline.remainingTime()))));
        pauseMs = std::min(pauseMs * 2, 400);
    }
}

bool SingleInstance::holdsLock() const
{
    return lock_ && lock_->isLocked();
}

bool SingleInstance::listen()
{
    if (server_)
        return server_->isListening();
    server_ = new QLocalServer(this);
    // Qt restricts a socket by making it in a folder of its own and moving it into place, which
    // costs the start a folder made and removed on disk; where the folder already keeps others
    // out, that is not needed.
    if (!inPrivateFolder(name_))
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
    // The server takes one connection off the socket per turn of the loop; the others waiting
    // there are taken now too, so a burst of launches is answered in one turn, not one a turn.
    for (;;) {
        while (QLocalSocket *socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            readFrom(socket);
        }
        bool timedOut = false;
        if (!server_->waitForNewConnection(0, &timedOut) || timedOut)
            break;
    }
}

void SingleInstance::readFrom(QLocalSocket *socket)
{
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
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        const QByteArray &line = lines.at(i);
        if (line.isEmpty() || line.size() > maxUrlLength)
            continue;
        const QString text = QString::fromUtf8(line);
        const QUrl url(text, QUrl::StrictMode);
        if (url.isValid() && url.scheme().size() > 1)
            urls.append(text);
    }
    socket->setProperty(bufferProperty, QByteArray());
    socket->write(ackLine);
    socket->flush();
    // Opening a URL can take a while; every launch waiting meanwhile is answered first.
    if (!waiting_.contains(urls))
        waiting_.append(urls);
    deliverLater();
}

void SingleInstance::deliverLater()
{
    if (deliveryPosted_ || waiting_.isEmpty())
        return;
    deliveryPosted_ = true;
    QMetaObject::invokeMethod(this, &SingleInstance::deliverNext, Qt::QueuedConnection);
}

void SingleInstance::deliverNext()
{
    deliveryPosted_ = false;
    if (waiting_.isEmpty())
        return;
    const QStringList urls = waiting_.takeFirst();
    // One launch's URLs per turn, so the launches arriving in between are answered in between.
    deliverLater();
    emit urlsReceived(urls);
}

}  // namespace kit
