#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace foundation {

struct Notification {
    QString name;
    const void *object = nullptr;   // the sender, compared by identity only
    QVariantMap userInfo;
};

// An in-process notification centre: delivery is synchronous on the posting thread.
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification &)>;

    // Removes its observer when the last copy is destroyed.
    class Token {
    public:
        Token() = default;
        explicit operator bool() const { return bool(state_); }
        void reset() { state_.reset(); }

    private:
        friend class NotificationCenter;
        std::shared_ptr<void> state_;
    };

    static NotificationCenter &defaultCenter();

    // Observes `name` exactly (case-sensitive). With `object` set, only posts from that object arrive.
    [[nodiscard]] Token addObserver(const QString &name, Observer observer, const void *object = nullptr);
    void post(const QString &name, const void *object = nullptr, const QVariantMap &userInfo = {});
    void post(const Notification &notification);

    NotificationCenter();

    struct Impl;  // opaque; tokens refer to it weakly

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace foundation
