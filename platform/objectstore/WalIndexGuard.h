#pragma once

namespace objectstore {

// The file layer every store connection opens through. SQLite keeps the log's index in a shared
// mapping of the "-shm" file beside the store; once that file is made immutable, the kernel
// answers the next write into the mapping with SIGBUS and the program dies mid-save. Every such
// write happens under an exclusive lock of the index (a write, a checkpoint, a reader's mark,
// a recovery) or, at the last close, under the store file's exclusive lock. So before granting
// either the layer asks whether the index can still be written, and refuses the lock when it
// cannot: a save fails as an I/O error, which the store reports like any other, and reads go on.
class WalIndexGuard {
public:
    // The registered name of the layer over the named file layer (the default one when null).
    static const char *over(const char *lower);
    // Whether the log index beside this store file can be written: false once it is immutable
    // or on a file system mounted read-only. One system call.
    static bool indexWritable(const char *storePath);
};

}  // namespace objectstore
