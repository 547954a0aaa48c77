#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace kit {

// Registered makers of reusable views by identifier, and the views waiting for reuse.
// Registering an identifier again replaces the maker; views already made stay as they are.
class ReuseQueue {
public:
    using Maker = std::function<QWidget *()>;

    void registerMaker(const QString &identifier, Maker maker) { makers_.insert(identifier, std::move(maker)); }
    bool isRegistered(const QString &identifier) const { return makers_.contains(identifier); }

    // A waiting view, else a new one; nullptr when nothing is registered. `reused` says which.
    QWidget *take(const QString &identifier, bool *reused);
    void give(const QString &identifier, QWidget *view);
    // Destroys waiting views beyond `limit` per identifier.
    void trim(int limit);
    int waitingCount() const;

private:
    QHash<QString, Maker> makers_;
    QHash<QString, std::vector<QPointer<QWidget>>> waiting_;
};

}  // namespace kit
