#include "platform/objectstore/WalIndexGuard.h"

#include "platform/objectstore/VfsLayer.h"

#include <sqlite3.h>

#include <cerrno>
#include <string>

#include <unistd.h>

namespace objectstore {

namespace {

// The layer's mark on a store file: its log index is mapped.
constexpr int indexMapped = 1;
// The first of the log index's locks, held by whoever writes.
constexpr int writeLock = 0;

bool writable(sqlite3_file *f)
{
    const char *path = VfsLayer::pathOf(f);
    return !path || WalIndexGuard::indexWritable(path);
}

void guard(sqlite3_io_methods &m)
{
    m.xLock = [](sqlite3_file *f, int level) {
        // The last connection to close takes the file's exclusive lock and then checkpoints
        // without locking the index, writing into it.
        if (level == SQLITE_LOCK_EXCLUSIVE && (VfsLayer::markOf(f) & indexMapped) && !writable(f))
            return SQLITE_BUSY;
        return VfsLayer::below(f)->pMethods->xLock(VfsLayer::below(f), level);
    };
    if (m.iVersion < 2)
        return;
    m.xShmMap = [](sqlite3_file *f, int page, int size, int extend, void volatile **p) {
        const int rc = VfsLayer::below(f)->pMethods->xShmMap(VfsLayer::below(f), page, size, extend, p);
        // A read-only mapping is never written: only a writable one needs the guard.
        if (rc == SQLITE_OK && *p)
            VfsLayer::markOf(f) |= indexMapped;
        return rc;
    };
    m.xShmUnmap = [](sqlite3_file *f, int deleteFlag) {
        VfsLayer::markOf(f) &= ~indexMapped;
        return VfsLayer::below(f)->pMethods->xShmUnmap(VfsLayer::below(f), deleteFlag);
    };
    m.xShmLock = [](sqlite3_file *f, int offset, int n, int flags) {
        if (flags == (SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE) && !writable(f)) {
            // The write lock, which every write and a recovery take first: the save fails as an
            // I/O error at once. Any other (a checkpoint, a reader's mark, restarting the log)
            // answers busy, which SQLite meets by checkpointing later or reading at an older
            // mark, so reads go on.
            return offset == writeLock ? SQLITE_IOERR_SHMLOCK : SQLITE_BUSY;
        }
        return VfsLayer::below(f)->pMethods->xShmLock(VfsLayer::below(f), offset, n, flags);
    };
}

}  // namespace

const char *WalIndexGuard::over(const char *lower)
{
    sqlite3_vfs *below = sqlite3_vfs_find(lower);
    return below ? VfsLayer::over(below, "objectstore-guard", guard)->zName : lower;
}

bool WalIndexGuard::indexWritable(const char *storePath)
{
    const std::string index = std::string(storePath) + "-shm";
    if (::access(index.c_str(), W_OK) == 0)
        return true;
    // Only what makes a mapped page refuse its write; a missing file or a permission (which a
    // mapping made before does not check again) is SQLite's own business.
    return errno != EPERM && errno != EROFS;
}

}  // namespace objectstore
