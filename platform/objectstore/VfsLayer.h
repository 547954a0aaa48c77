#pragma once

struct sqlite3_file;
struct sqlite3_io_methods;
struct sqlite3_vfs;

namespace objectstore {

// A SQLite file layer over another. A file opened through it is the lower layer's file behind a
// small header; every call goes down unchanged except the methods the layer's `adjust` replaces,
// which reach the lower file through below().
class VfsLayer {
public:
    using Adjust = void (*)(sqlite3_io_methods &methods);

    // The layer `name` over `lower` (the default file layer when null), registered (never as the
    // default) the first time it is asked for; the same object after that.
    static sqlite3_vfs *over(sqlite3_vfs *lower, const char *name, Adjust adjust);
    // The lower layer's file of a file opened through a layer.
    static sqlite3_file *below(sqlite3_file *file);
    // The path the file was opened with; null for a temporary file. Valid until it closes.
    static const char *pathOf(sqlite3_file *file);
    // A word the layer keeps about the file, zero when it opens.
    static int &markOf(sqlite3_file *file);
};

}  // namespace objectstore
