#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace foundation {

// Keeps a file the program cannot read: it is renamed to "<name>.damaged-<timestamp>" in its own
// folder (same inode, so mode and contents stay exactly as they were), never deleted.
class DamagedFile {
public:
    // Moves `path` aside, and with it each "<path><suffix>" that exists (e.g. "-wal", "-shm"),
    // which become "<kept><suffix>". Gives the kept path, or nothing when `path` is absent or
    // could not be renamed (nothing is moved then).
    static std::optional<QString> moveAside(const QString &path, const QStringList &companionSuffixes = {});
    // The name a file would be kept under now ("<path>.damaged-20261215-151824"; a "-2", "-3"…
    // is added when that name is taken).
    static QString keptPath(const QString &path);
};

}  // namespace foundation
