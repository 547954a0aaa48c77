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
    // How often, in seconds of the dispatch clock, another process's commits are looked for.
    double remoteChangePollInterval = 0.5;

    StoreDescription() = default;
    explicit StoreDescription(QString p) : path(std::move(p)) {}
};

}  // namespace objectstore
