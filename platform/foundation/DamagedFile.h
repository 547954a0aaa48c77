#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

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

    // A kept file the user is to hear of, with a sentence for them saying what was lost.
    struct Told {
        QString path;
        QString keptPath;
        QString message;
        bool operator==(const Told &) const = default;
    };
    // Records the kept file for this run and posts `toldNotificationName` on the default centre,
    // on the calling thread (user info "path", "keptPath", "message"). Owners other than the
    // store, which tells of its own file, call it after a successful moveAside.
    static void tell(const QString &path, const QString &keptPath, const QString &message);
    // What was told so far in this run, oldest first: for a window that opens after it.
    static std::vector<Told> told();
    static const QString &toldNotificationName();
    // For tests.
    static void clearToldForTesting();
};

}  // namespace foundation
