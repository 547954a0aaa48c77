/*
 * Wraps a mutex that its holding thread may lock again, and that is freed after as many unlocks as
 * locks.
 */
#pragma once

#include <mutex>

namespace dispatch {

class RecursiveLock {
public:
    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    bool tryLock() { return mutex_.try_lock(); }
    template <typename F>
    auto withLock(F &&f)
    {
        // Unlocks also when f throws.
        std::lock_guard<std::recursive_mutex> guard(mutex_);
        return f();
    }

private:
    std::recursive_mutex mutex_;
};

}  // namespace dispatch
