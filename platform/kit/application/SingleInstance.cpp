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
#include <QSocketNotifier>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kit {
namespace {
const QByteArray openLine = "open";
const QByteArray endLine = "end";
const QByteArray ackLine = "ok\n";
constexpr qint64 maxMessageBytes = 64 * 1024;
constexpr int maxUrlLength = 8192;

// A name without a folder lies in the temporary folder, where Qt's local sockets put it too.
QByteArray socketPath(const QString &name)
{
    return QFile::encodeName(QFileInfo(name).isAbsolute() ? name : QDir(QDir::tempPath()).filePath(name));
}

bool fillAddress(const QByteArray &path, sockaddr_un &address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

bool bindTo(int fd, const QByteArray &path)
{
    sockaddr_un address;
    return fillAddress(path, address) && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
}

// The events that came within `ms` (0: none came, -1: the wait failed).
int waitFor(int fd, short events, qint64 ms)
{
    pollfd watched{fd, events, 0};
    const int ready = ::poll(&watched, 1, int(std::clamp<qint64>(ms, 1, INT_MAX)));
    if (ready < 0)
        return errno == EINTR ? 0 : -1;
    return ready == 0 ? 0 : watched.revents;
}

struct OwnedFd {
    int fd;
    ~OwnedFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
}  // namespace

// One connection from a later launch (or anything else that reaches the socket).
class SingleInstance::Peer : public QObject {
public:
    Peer(int fd, QObject *parent)
        : QObject(parent)
        , fd_(fd)
        , notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this))
    {}
    ~Peer() override
    {
        delete notifier_;
        ::close(fd_);
    }
    QSocketNotifier *notifier() const { return notifier_; }
    // Takes what has arrived into the buffer; false once the other end has gone.
    bool take()
    {
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
            if (n > 0) {
                buffer.append(chunk, n);
                if (buffer.size() > maxMessageBytes)
                    return true;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    void answer(const QByteArray &bytes)
    {
        ::send(fd_, bytes.constData(), std::size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    void hangUp()
    {
        notifier_->setEnabled(false);
        deleteLater();
    }

    QByteArray buffer;

private:
    int fd_;
    QSocketNotifier *notifier_;
};

SingleInstance::SingleInstance(QString serverName, QObject *parent)
    : QObject(parent)
    , name_(std::move(serverName))
{
}

SingleInstance::~SingleInstance()
{
    // The socket goes first, so the next holder of the lock finds no listener left behind.
    delete listening_;
    listening_ = nullptr;
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        ::unlink(listenPath_.constData());
    }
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
    sockaddr_un address;
    if (!fillAddress(socketPath(name_), address))
        return Reply::unreachable;
    const OwnedFd socket{::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
    if (socket.fd < 0)
        return Reply::unreachable;
    // A listener whose backlog is full asks to try again: until the time to connect is up.
    QDeadlineTimer connecting(std::max(1, connectMs));
    while (::connect(socket.fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || connecting.hasExpired())
            return Reply::unreachable;
        QThread::msleep(5);
    }
    // Outside the runtime folder another user can bind the name first: the URLs go to this user's
    // own program only.
    ucred peer{};
    socklen_t peerSize = sizeof peer;
    if (::getsockopt(socket.fd, SOL_SOCKET, SO_PEERCRED, &peer, &peerSize) != 0 || peer.uid != ::getuid())
        return Reply::unreachable;
    QByteArray message = openLine + '\n';
    for (const QString &url : urls) {
        if (!url.contains(QLatin1Char('\n')))
            message += url.toUtf8() + '\n';
    }
    message += endLine + '\n';
    // Once the message is out, the answer is waited for on this one connection: sending it again
    // would open the URL twice when the busy holder gets to both.
    QDeadlineTimer deadline(std::max(1, answerMs));
    for (qsizetype written = 0; written < message.size();) {
        const ssize_t n = ::send(socket.fd, message.constData() + written, std::size_t(message.size() - written), MSG_NOSIGNAL);
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return Reply::unreachable;
        const int ready = waitFor(socket.fd, POLLOUT, deadline.remainingTime());
        if (ready < 0 || (ready & (POLLERR | POLLHUP)))
            return Reply::unreachable;
        if (ready == 0 && deadline.hasExpired())
            return Reply::silent;  // connected, but the holder reads nothing
    }
    QByteArray reply;
    bool told = false;
    while (!reply.contains('\n')) {
        // Said once, so a launch from a terminal does not look hung while the other one is busy.
        const qint64 slice = told ? deadline.remainingTime() : std::min<qint64>(deadline.remainingTime(), 500);
        const int ready = waitFor(socket.fd, POLLIN, slice);
        if (ready < 0)
            return Reply::unreachable;
        if (ready == 0) {
            if (!told && !deadline.hasExpired()) {
                told = true;
                foundation::print(QStringLiteral("Quillory is already running and busy; waiting for it to answer."));
                continue;
            }
            if (deadline.hasExpired())
                return Reply::silent;
            continue;
        }
        char chunk[256];
        const ssize_t n = ::recv(socket.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0)
            reply.append(chunk, n);
        else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return Reply::unreachable;  // hung up without an answer
    }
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

namespace {
// Binds where the folder already keeps others out. Only reached after no instance answered: a
// socket found there is a dead one's, and is replaced.
bool bindInPlace(int fd, const QByteArray &path)
{
    if (bindTo(fd, path))
        return true;
    if (errno != EADDRINUSE)
        return false;
    ::unlink(path.constData());
    return bindTo(fd, path);
}

// Elsewhere the socket is made in a folder of its own that only this user can enter, closed to
// others and then moved into place, so nobody else can reach it in between.
bool bindPrivately(int fd, const QByteArray &path)
{
    QByteArray folder = path + ".XXXXXX";
    if (!::mkdtemp(folder.data()))
        return false;
    const QByteArray inside = folder + "/s";
    const bool bound = bindTo(fd, inside) && ::chmod(inside.constData(), S_IRUSR | S_IWUSR) == 0 &&
                       ::rename(inside.constData(), path.constData()) == 0;
    if (!bound)
        ::unlink(inside.constData());
    ::rmdir(folder.constData());
    return bound;
}
}  // namespace

bool SingleInstance::listen()
{
    if (listenFd_ >= 0)
        return true;
    const QByteArray path = socketPath(name_);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Making the socket private costs a folder made and removed on disk; where the folder
    // already keeps others out, that is not needed.
    const bool bound = inPrivateFolder(name_) ? bindInPlace(fd, path) : bindPrivately(fd, path);
    if (!bound || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return false;
    }
    listenFd_ = fd;
    listenPath_ = path;
    listening_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(listening_, &QSocketNotifier::activated, this, &SingleInstance::accept);
    return true;
}

bool SingleInstance::isListening() const { return listenFd_ >= 0; }

void SingleInstance::accept()
{
    // Every connection waiting on the socket is taken in this turn, so a burst of launches is
    // answered in one turn, not one a turn.
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            break;
        }
        auto *peer = new Peer(fd, this);
        connect(peer->notifier(), &QSocketNotifier::activated, this, [this, peer] { readFrom(peer); });
        readFrom(peer);
    }
}

void SingleInstance::readFrom(Peer *peer)
{
    const bool open = peer->take();
    QByteArray &buffer = peer->buffer;
    if (buffer.size() > maxMessageBytes) {
        peer->hangUp();
        return;
    }
    const QList<QByteArray> lines = buffer.split('\n');
    // Complete once the "end" line has arrived (split leaves an empty tail after it).
    if (lines.size() >= 3 && lines.last() == QByteArray() && lines.at(lines.size() - 2) == endLine) {
        if (lines.first() != openLine) {
            peer->hangUp();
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
        buffer.clear();
        peer->answer(ackLine);
        // Opening a URL can take a while; every launch waiting meanwhile is answered first.
        if (!waiting_.contains(urls))
            waiting_.append(urls);
        deliverLater();
    }
    // The other end gone: what it sent before is handled above.
    if (!open)
        peer->hangUp();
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
