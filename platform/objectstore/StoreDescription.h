#pragma once

#include <QString>

#include <optional>

namespace objectstore {

// Where and how a persistent store is opened.
struct StoreDescription {
    QString path;  // the SQLite file
    // Record every transaction in a history table (other processes read it to merge).
    bool historyTracking = false;
    // Watch the file for commits of other processes and merge them (needs historyTracking).
    bool remoteChangeNotifications = false;
    // Recorded for mirroring, which this store does not do itself.
    std::optional<QString> cloudContainerIdentifier;
    int busyTimeoutMilliseconds = 5000;
    // Reading only: saves fail with SQLite's read-only error (a folder or file the user cannot write).
    bool readOnly = false;
    // One connection that holds the file's lock and keeps the log index in memory: for when the
    // shared-memory file cannot be made (a full disk). Other processes wait while it is open.
    bool exclusiveAccess = false;
    // With readOnly: read as a file nothing changes meanwhile (no locks, no log), for a read-only
    // folder where SQLite cannot even make its shared-memory file.
    bool immutable = false;
    // An empty store in memory, for this run only (the file could not be used at all).
    bool inMemory = false;
    // How often, in seconds of the dispatch clock, another process's commits are looked for.
    double remoteChangePollInterval = 0.5;

    StoreDescription() = default;
    explicit StoreDescription(QString p) : path(std::move(p)) {}
};

}  // namespace objectstore
