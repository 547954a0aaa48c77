#pragma once

#include "platform/dispatch/RecursiveLock.h"

#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <map>
#include <memory>

// The process's lazily built services, one per key. A value is built once, under the lock,
// and may resolve further keys while it is built (the lock is recursive). A factory must not
// wait for another thread that resolves from this container.
class DI {
public:
    template <typename T>
    T singleton(const QString &key, const std::function<T()> &factory)
    {
        std::lock_guard<dispatch::RecursiveLock> guard(lock_);
        if (const auto it = singletons_.find(key); it != singletons_.end())
            if (const T *stored = std::any_cast<T>(&it->second))
                return *stored;
        T value = factory();
        // A value of another type under the same key is replaced.
        if (!singletons_.count(key))
            created_ << key;
        singletons_.insert_or_assign(key, std::any(value));
        return value;
    }

    // A shared instance of T built with its default constructor.
    template <typename T>
    std::shared_ptr<T> defaultSingleton(const QString &key)
    {
        return singleton<std::shared_ptr<T>>(key, [] { return std::make_shared<T>(); });
    }

    bool contains(const QString &key);
    // The keys in the order their values were stored (dependencies before dependants).
    QStringList creationOrder();

private:
    dispatch::RecursiveLock lock_;
    std::map<QString, std::any> singletons_;
    QStringList created_;
};
