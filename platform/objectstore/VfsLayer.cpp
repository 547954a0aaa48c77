/*
 * Builds SQLite file layers that sit on another layer and pass calls down to it. over() finds or
 * registers the layer for a lower one and a name. SQLite then opens files through layerOpen, which
 * places the lower file behind a header, fills a forwarding method table and lets the adjust
 * function replace entries. Later calls find the lower file through that header. A layer is never
 * freed, while a file's table, path and mark live in its own header.
 */
#include "platform/objectstore/VfsLayer.h"

#include <sqlite3.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace objectstore {

namespace {

// The vfs points back here through pAppData and its zName points into name, so a layer must stay
// at one address.
struct Layer {
    sqlite3_vfs vfs;
    sqlite3_vfs *lower;
    VfsLayer::Adjust adjust;
    std::string base;  // the name it was asked for
    std::string name;  // the name it is registered by
};

// The lower file's object follows this header in the same allocation.
struct LayerFile {
    // Must stay first: SQLite knows the file by this member's address, and layerFile() casts that
    // back to the header.
    sqlite3_file base;
    // Held per file, since a lower layer may give different files different methods.
    sqlite3_io_methods methods;
    sqlite3_file *below;
    const char *path;
    int mark;
};
// Rounded up to a multiple of 16 so that the lower file's object starts aligned; 200 bytes would
// become 208.
constexpr int headerSize = int((sizeof(LayerFile) + 15) & ~std::size_t(15));

LayerFile *layerFile(sqlite3_file *f)
{
    return reinterpret_cast<LayerFile *>(f);
}

sqlite3_file *down(sqlite3_file *f)
{
    return layerFile(f)->below;
}

sqlite3_vfs *lowerOf(sqlite3_vfs *vfs)
{
    return static_cast<Layer *>(vfs->pAppData)->lower;
}

// The lambdas capture nothing, because SQLite's table holds plain function pointers; they find
// their target through the file argument.
sqlite3_io_methods forwarding(const sqlite3_io_methods &lower)
{
    sqlite3_io_methods m{};
    m.iVersion = lower.iVersion;
    m.xClose = [](sqlite3_file *f) { return down(f)->pMethods ? down(f)->pMethods->xClose(down(f)) : SQLITE_OK; };
    m.xRead = [](sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return down(f)->pMethods->xRead(down(f), b, n, o); };
    m.xWrite = [](sqlite3_file *f, const void *b, int n, sqlite3_int64 o) { return down(f)->pMethods->xWrite(down(f), b, n, o); };
    m.xTruncate = [](sqlite3_file *f, sqlite3_int64 size) { return down(f)->pMethods->xTruncate(down(f), size); };
    m.xSync = [](sqlite3_file *f, int flags) { return down(f)->pMethods->xSync(down(f), flags); };
    m.xFileSize = [](sqlite3_file *f, sqlite3_int64 *size) { return down(f)->pMethods->xFileSize(down(f), size); };
    m.xLock = [](sqlite3_file *f, int level) { return down(f)->pMethods->xLock(down(f), level); };
    m.xUnlock = [](sqlite3_file *f, int level) { return down(f)->pMethods->xUnlock(down(f), level); };
    m.xCheckReservedLock = [](sqlite3_file *f, int *out) { return down(f)->pMethods->xCheckReservedLock(down(f), out); };
    m.xFileControl = [](sqlite3_file *f, int op, void *arg) { return down(f)->pMethods->xFileControl(down(f), op, arg); };
    m.xSectorSize = [](sqlite3_file *f) { return down(f)->pMethods->xSectorSize(down(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file *f) { return down(f)->pMethods->xDeviceCharacteristics(down(f)); };
    // Entries beyond the lower table's version stay null, and the copied iVersion tells SQLite not
    // to call them.
    if (lower.iVersion >= 2) {
        m.xShmMap = [](sqlite3_file *f, int page, int size, int extend, void volatile **p) {
            return down(f)->pMethods->xShmMap(down(f), page, size, extend, p);
        };
        m.xShmLock = [](sqlite3_file *f, int offset, int n, int flags) { return down(f)->pMethods->xShmLock(down(f), offset, n, flags); };
        m.xShmBarrier = [](sqlite3_file *f) { down(f)->pMethods->xShmBarrier(down(f)); };
        m.xShmUnmap = [](sqlite3_file *f, int deleteFlag) { return down(f)->pMethods->xShmUnmap(down(f), deleteFlag); };
    }
    if (lower.iVersion >= 3) {
        m.xFetch = [](sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return down(f)->pMethods->xFetch(down(f), o, n, p); };
        m.xUnfetch = [](sqlite3_file *f, sqlite3_int64 o, void *p) { return down(f)->pMethods->xUnfetch(down(f), o, p); };
    }
    return m;
}

int layerOpen(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    const auto *layer = static_cast<const Layer *>(vfs->pAppData);
    LayerFile *f = layerFile(file);
    f->below = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + headerSize);
    // Cleared first, so that a non-null value after the call can only come from the lower xOpen.
    f->below->pMethods = nullptr;
    // Kept by pointer, not copied: SQLite keeps the name valid until the file closes.
    f->path = name;
    f->mark = 0;
    const int rc = layer->lower->xOpen(layer->lower, name, f->below, flags, outFlags);
    // With methods set, SQLite closes the file even when the open failed.
    if (f->below->pMethods) {
        // adjust gets a finished table, so whatever it leaves alone still forwards.
        f->methods = forwarding(*f->below->pMethods);
        layer->adjust(f->methods);
        file->pMethods = &f->methods;
    } else {
        file->pMethods = nullptr;
    }
    return rc;
}

// Starts from a copy of the lower vfs, so values such as its path length limit carry over, then
// redirects the calls so that the lower vfs receives itself as the argument.
Layer *makeLayer(sqlite3_vfs *lower, const char *name, VfsLayer::Adjust adjust, std::size_t serial)
{
    // Numbered: SQLite finds a layer by its name, and two lower layers may share one.
    auto *layer = new Layer{*lower, lower, adjust, name, std::string(name) + '/' + lower->zName + '#' + std::to_string(serial)};
    sqlite3_vfs &vfs = layer->vfs;
    vfs.pNext = nullptr;
    vfs.zName = layer->name.c_str();
    // SQLite allocates this many bytes for a file: the header and the lower object behind it.
    vfs.szOsFile = headerSize + lower->szOsFile;
    vfs.pAppData = layer;
    vfs.xOpen = layerOpen;
    vfs.xDelete = [](sqlite3_vfs *v, const char *n, int sync) { return lowerOf(v)->xDelete(lowerOf(v), n, sync); };
    vfs.xAccess = [](sqlite3_vfs *v, const char *n, int f, int *out) { return lowerOf(v)->xAccess(lowerOf(v), n, f, out); };
    vfs.xFullPathname = [](sqlite3_vfs *v, const char *n, int size, char *out) {
        return lowerOf(v)->xFullPathname(lowerOf(v), n, size, out);
    };
    vfs.xRandomness = [](sqlite3_vfs *v, int n, char *out) { return lowerOf(v)->xRandomness(lowerOf(v), n, out); };
    vfs.xSleep = [](sqlite3_vfs *v, int us) { return lowerOf(v)->xSleep(lowerOf(v), us); };
    vfs.xCurrentTime = [](sqlite3_vfs *v, double *out) { return lowerOf(v)->xCurrentTime(lowerOf(v), out); };
    vfs.xGetLastError = [](sqlite3_vfs *v, int n, char *out) { return lowerOf(v)->xGetLastError(lowerOf(v), n, out); };
    if (vfs.iVersion >= 2 && lower->xCurrentTimeInt64)
        vfs.xCurrentTimeInt64 = [](sqlite3_vfs *v, sqlite3_int64 *out) { return lowerOf(v)->xCurrentTimeInt64(lowerOf(v), out); };
    // The loadable-extension and system-call entries stay the lower layer's: nothing here uses them.
    sqlite3_vfs_register(&vfs, 0);
    return layer;
}

}  // namespace

sqlite3_vfs *VfsLayer::over(sqlite3_vfs *lower, const char *name, Adjust adjust)
{
    if (!lower)
        lower = sqlite3_vfs_find(nullptr);
    // Already this layer (a layer can become the default when the default is unregistered).
    if (lower->xOpen == layerOpen && static_cast<const Layer *>(lower->pAppData)->base == name)
        return lower;
    // Guards the map and keeps two simultaneous first requests from building the same layer twice.
    static std::mutex mutex;
    // Kept for the life of the program: SQLite holds registered layers by pointer.
    static auto *layers = new std::map<std::pair<sqlite3_vfs *, std::string>, Layer *>;
    std::lock_guard<std::mutex> lock(mutex);
    // Refers to the map's own slot, null when just inserted. size() already counts that slot, so
    // the first layer gets serial 1: "guard" over "unix" is registered as "guard/unix#1". The
    // adjust function is not in the key, so a later request for the same pair keeps the first
    // one's.
    Layer *&layer = (*layers)[{lower, std::string(name)}];
    if (!layer)
        layer = makeLayer(lower, name, adjust, layers->size());
    return &layer->vfs;
}

sqlite3_file *VfsLayer::below(sqlite3_file *file)
{
    return down(file);
}

const char *VfsLayer::pathOf(sqlite3_file *file)
{
    return layerFile(file)->path;
}

int &VfsLayer::markOf(sqlite3_file *file)
{
    return layerFile(file)->mark;
}

}  // namespace objectstore
