/*
 * Keeps a list of observers under a mutex and calls the matching ones on the posting thread, in
 * the order they were added. addObserver() returns a token holding a Registration, whose
 * destructor takes the entry out by id. post() works on a copy of the matching entries, so the
 * list may change while they run.
 */
#include "platform/foundation/NotificationCenter.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace foundation {

struct NotificationCenter::Impl {
    struct Entry {
        std::uint64_t id;
        QString name;
        const void *object;
        std::shared_ptr<Observer> observer;
        // Shared by the list's entry and the copies post() makes, so a removal is seen by a
        // delivery already under way.
        std::shared_ptr<std::atomic<bool>> alive;
    };
    std::mutex mutex;
    std::uint64_t nextId = 1;
    std::vector<Entry> entries;

    void remove(std::uint64_t id)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->id == id) {
                it->alive->store(false);
                entries.erase(it);
                return;
            }
        }
    }
};

namespace {
// Unregisters its observer when the last token copy goes, even if the centre went first.
struct Registration {
    // Weak, so a token does not keep the centre's list alive; once that is gone there is nothing
    // to remove.
    std::weak_ptr<NotificationCenter::Impl> center;
    std::uint64_t id;
    ~Registration()
    {
        if (auto c = center.lock())
            c->remove(id);
    }
};
}  // namespace

NotificationCenter::NotificationCenter() : impl_(std::make_shared<Impl>()) {}

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter *center = new NotificationCenter();  // lives for the whole process
    return *center;
}

NotificationCenter::Token NotificationCenter::addObserver(const QString &name, Observer observer, const void *object)
{
    std::uint64_t id = 0;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        id = impl_->nextId++;
        impl_->entries.push_back({id, name, object, std::make_shared<Observer>(std::move(observer)),
                                  std::make_shared<std::atomic<bool>>(true)});
    }
    auto registration = std::make_shared<Registration>();
    registration->center = impl_;
    registration->id = id;
    Token token;
    token.state_ = std::move(registration);
    return token;
}

void NotificationCenter::post(const QString &name, const void *object, const QVariantMap &userInfo)
{
    post(Notification{name, object, userInfo});
}

void NotificationCenter::post(const Notification &notification)
{
    std::vector<Impl::Entry> matching;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        for (const auto &e : impl_->entries) {
            // An observer added with an object also misses posts whose sender is null.
            if (e.name == notification.name && (e.object == nullptr || e.object == notification.object))
                matching.push_back(e);
        }
    }
    // Called outside the lock so observers may post or unregister; one removed meanwhile is skipped.
    for (const auto &e : matching) {
        // Checked just before each call: if A unregisters B, B is skipped in the same round.
        // Removal does not wait for a call already past this check.
        if (e.alive->load())
            (*e.observer)(notification);
    }
}

}  // namespace foundation
