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
//
// A maker may name the kind of view it builds (a nib's name): views of one kind are alike, so
// those a queue still holds when it goes are kept, a few per kind, for the next queue that makes
// that kind. Building a row's views is most of what opening a list costs.
class ReuseQueue {
public:
    using Maker = std::function<QWidget *()>;
    enum class Source { made, waiting, kept };
    // Kept views of one kind, beyond which they are destroyed.
    static constexpr int keptLimit = 40;

    ~ReuseQueue();

    // `kind` empty: the views are never kept beyond this queue.
    void registerMaker(const QString &identifier, Maker maker, const QString &kind = {});
    bool isRegistered(const QString &identifier) const { return makers_.contains(identifier); }

    // A waiting view, else a kept one of the maker's kind (hidden, for the caller to place),
    // else a new one; nullptr when nothing is registered. `source` says which.
    QWidget *take(const QString &identifier, Source *source);
    void give(const QString &identifier, QWidget *view);
    // Destroys waiting views beyond `limit` per identifier.
    void trim(int limit);
    int waitingCount() const;
    std::vector<QWidget *> waitingViews() const;

    // Makes views of `kind` with `make` until `count` of them are kept (at most keptLimit),
    // building no more than `atMostNow` in this call; returns how many it built.
    static int keepSpares(const QString &kind, const Maker &make, int count, int atMostNow);
    // Kept views of `kind`.
    static int keptCount(const QString &kind);

private:
    struct Registration {
        Maker make;
        QString kind;
    };
    QHash<QString, Registration> makers_;
    QHash<QString, std::vector<QPointer<QWidget>>> waiting_;
};

}  // namespace kit
