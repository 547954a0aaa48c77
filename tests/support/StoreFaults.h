#pragma once

#include "platform/objectstore/VfsLayer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sqlite3.h>

#include <atomic>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testsupport {

// What keeps a store that is open for writing from writing on: its file and log made read-only
// (immutable) while the program has them open, its whole folder made immutable with everything
// in it (the log's index too, which SQLite writes through a shared mapping), or the disk under
// them full.
enum class StoreFault { readOnlyFile, immutableFolder, fullDisk };
// How the fault is made: for real where this machine lets the tests (the immutable flag needs
// CAP_LINUX_IMMUTABLE and a file system that keeps it; the small disk needs mounting), or by
// SQLite's file layer, which refuses every write as the kernel would (an immutable file:
// EPERM, "disk I/O error"; a full disk: ENOSPC, "database or disk is full").
enum class FaultWay { real, fileLayer };

// SQLite's default file layer with writes refused while `mode` says so. Made the default, so
// only connections opened after install() go through it; they keep it after uninstall(), which
// makes the file layer under it the default again. `fullWithLogIndex` is a disk with no room
// even for the log's index pages: a store opened then cannot map them either.
struct RefusingFileLayer {
    enum class Mode { none, full, readOnly, fullWithLogIndex };
    static inline std::atomic<Mode> mode{Mode::none};
    static inline sqlite3_vfs *real = nullptr;
    static inline bool installed = false;

    static void refuse(sqlite3_io_methods &methods)
    {
        using objectstore::VfsLayer;
        methods.xWrite = [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) {
            switch (mode.load()) {
            case Mode::full:
            case Mode::fullWithLogIndex: return SQLITE_FULL;
            case Mode::readOnly: return SQLITE_IOERR_WRITE;
            case Mode::none: break;
            }
            return VfsLayer::below(f)->pMethods->xWrite(VfsLayer::below(f), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file *f, sqlite3_int64 n) {
            return mode == Mode::readOnly ? SQLITE_IOERR_TRUNCATE : VfsLayer::below(f)->pMethods->xTruncate(VfsLayer::below(f), n);
        };
        // The log's index lives in pages mapped once; only a disk that never had room for them
        // refuses them.
        methods.xShmMap = [](sqlite3_file *f, int pg, int sz, int extend, void volatile **p) {
            return mode == Mode::fullWithLogIndex ? SQLITE_FULL
                                                  : VfsLayer::below(f)->pMethods->xShmMap(VfsLayer::below(f), pg, sz, extend, p);
        };
    }

    static void install()
    {
        if (installed)
            return;
        installed = true;
        mode = Mode::none;
        if (!real)
            real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs_register(objectstore::VfsLayer::over(real, "quillory-refusing-file-layer", refuse), 1);
    }
    static void uninstall()
    {
        if (!installed)
            return;
        installed = false;
        mode = Mode::none;
        sqlite3_vfs_register(real, 1);
    }
};

// Sets or clears a file's immutable flag; false where the machine does not allow it.
inline bool setImmutable(const QString &path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// The folder and everything in it, as `chattr -R` does.
inline void setImmutableTree(const QString &folder, bool on)
{
    setImmutable(folder, on);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.isDir() || entry.isFile())
            setImmutable(entry.filePath(), on);
    }
}

// What the log holds copied into the store file, as far as its readers allow.
inline void copyLogIntoFile(const QString &storePath)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(storePath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA wal_checkpoint(PASSIVE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Writes back a file's cached pages, as the kernel does within seconds on its own. A shared
// mapping's page written back must ask the file system again before its next write.
inline void writeBack(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// One fault of a store in `directory`. Made before the store opens there (a small disk is
// mounted over the directory, the file layer installed); start() takes the writing away, stop()
// gives it back; the destructor gives it back too and unmounts.
class StoreFaultMaker {
public:
    StoreFaultMaker(StoreFault fault, FaultWay way, QString directory, QString storeFileName)
        : fault_(fault), way_(way), directory_(std::move(directory)), storePath_(QDir(directory_).filePath(storeFileName))
    {
        if (way_ == FaultWay::fileLayer) {
            RefusingFileLayer::install();
            return;
        }
        if (fault_ != StoreFault::fullDisk) {
            const QString probe = QDir(directory_).filePath(QStringLiteral(".immutable-probe"));
            QFile f(probe);
            if (f.open(QIODevice::WriteOnly))
                f.close();
            available_ = setImmutable(probe, true) && setImmutable(probe, false);
            QFile::remove(probe);
            if (!available_)
                whyNot_ = QStringLiteral("the immutable flag cannot be set here (no CAP_LINUX_IMMUTABLE, or the file "
                                         "system does not keep it)");
            return;
        }
        if (qEnvironmentVariableIsSet("QUILLORY_TESTS_NO_MOUNT")) {
            whyNot_ = QStringLiteral("QUILLORY_TESTS_NO_MOUNT is set");
            return;
        }
        mounted_ = ::mount("tmpfs", QFile::encodeName(directory_).constData(), "tmpfs", 0, "size=4m") == 0;
        available_ = mounted_;
        if (!available_)
            whyNot_ = QStringLiteral("a small disk cannot be mounted here");
    }
    ~StoreFaultMaker()
    {
        stop();
        if (mounted_)
            ::umount2(QFile::encodeName(directory_).constData(), MNT_DETACH);
        if (way_ == FaultWay::fileLayer)
            RefusingFileLayer::uninstall();
    }
    StoreFaultMaker(const StoreFaultMaker &) = delete;
    StoreFaultMaker &operator=(const StoreFaultMaker &) = delete;

    // Whether the fault can be made this way here, and why not.
    bool available() const { return available_; }
    QString whyNot() const { return whyNot_; }

    void start()
    {
        if (!available_ || started_)
            return;
        started_ = true;
        if (way_ == FaultWay::fileLayer) {
            RefusingFileLayer::mode = fault_ == StoreFault::fullDisk ? RefusingFileLayer::Mode::full
                                                                     : RefusingFileLayer::Mode::readOnly;
            return;
        }
        if (fault_ == StoreFault::immutableFolder) {
            // The log copied into the file first, as checkpoints leave it: the next write then
            // starts the log over, which rewrites the index.
            copyLogIntoFile(storePath_);
            setImmutableTree(directory_, true);
            // Its mapped pages clean, as they are a few seconds later anyway: the next write into
            // them meets the flag.
            writeBack(storePath_ + QStringLiteral("-shm"));
            return;
        }
        if (fault_ == StoreFault::readOnlyFile) {
            for (const QString &path : {storePath_, storePath_ + QStringLiteral("-wal")})
                if (QFileInfo::exists(path))
                    setImmutable(path, true);
            return;
        }
        // Every byte that is left.
        QFile f(fillerPath());
        if (!f.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(64 * 1024, 'x');
        while (f.write(block) == block.size() && f.flush()) {
        }
        while (f.write("x", 1) == 1 && f.flush()) {
        }
    }
    void stop()
    {
        if (!started_)
            return;
        started_ = false;
        if (way_ == FaultWay::fileLayer) {
            RefusingFileLayer::mode = RefusingFileLayer::Mode::none;
            return;
        }
        if (fault_ == StoreFault::immutableFolder) {
            setImmutableTree(directory_, false);
            return;
        }
        if (fault_ == StoreFault::readOnlyFile) {
            for (const QString &path : {storePath_, storePath_ + QStringLiteral("-wal")})
                if (QFileInfo::exists(path))
                    setImmutable(path, false);
            return;
        }
        QFile::remove(fillerPath());
    }

private:
    QString fillerPath() const { return QDir(directory_).filePath(QStringLiteral("filler")); }

    StoreFault fault_;
    FaultWay way_;
    QString directory_;
    QString storePath_;
    bool available_ = true;
    bool mounted_ = false;
    bool started_ = false;
    QString whyNot_;
};

}  // namespace testsupport
