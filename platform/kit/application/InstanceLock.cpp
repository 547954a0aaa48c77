#include "platform/kit/application/InstanceLock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kit {
namespace {
// Wider than any process number, so a shorter one leaves nothing of a longer one behind.
constexpr int pidWidth = 20;
}  // namespace

InstanceLock::InstanceLock(QString path) : path_(std::move(path)) {}

InstanceLock::~InstanceLock()
{
    unlock();
}

InstanceLock::Result InstanceLock::tryLock()
{
    if (fd_ >= 0)
        return Result::taken;
    error_.clear();
    // Close-on-exec: a program the window opens (a browser, a mail client) must not keep it held.
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        return Result::unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            return Result::heldElsewhere;
        error_ = QString::fromLocal8Bit(std::strerror(why));
        return Result::unavailable;
    }
    fd_ = fd;
    // Written over the old number at a fixed width, so the file never needs cutting short (a
    // truncation waits for the file system's journal, at every start).
    const QByteArray pid = QByteArray::number(qint64(::getpid())).leftJustified(pidWidth, ' ') + '\n';
    (void)!::pwrite(fd_, pid.constData(), size_t(pid.size()), 0);
    return Result::taken;
}

void InstanceLock::unlock()
{
    if (fd_ < 0)
        return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

std::optional<qint64> InstanceLock::holderProcessId() const
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const qint64 pid = file.readLine(32).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0)
        return std::nullopt;
    return pid;
}

}  // namespace kit
