#pragma once

#include <QString>

#include <optional>

namespace kit {

// An exclusive lock on one file in the data folder: held by at most one running program.
// The kernel lets go when the holder ends in any way, so a lock left by a program that
// crashed or was killed is simply taken by the next one.
class InstanceLock {
public:
    explicit InstanceLock(QString path);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    enum class Result { taken, heldElsewhere, unavailable };
    // Does not wait. `unavailable`: the file cannot be made or opened (an unwritable folder);
    // errorString() says why.
    Result tryLock();
    void unlock();
    bool isLocked() const { return fd_ >= 0; }

    const QString &path() const { return path_; }
    QString errorString() const { return error_; }
    // The process id the holder wrote into the file, when it can be read.
    std::optional<qint64> holderProcessId() const;

private:
    QString path_;
    QString error_;
    int fd_ = -1;
};

}  // namespace kit
