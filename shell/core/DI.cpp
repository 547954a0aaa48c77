/*
 * Container queries that take the recursive lock, so a running factory may call them too.
 */
#include "shell/core/DI.h"

bool DI::contains(const QString &key)
{
    std::lock_guard<dispatch::RecursiveLock> guard(lock_);
    return singletons_.count(key) > 0;
}

QStringList DI::creationOrder()
{
    std::lock_guard<dispatch::RecursiveLock> guard(lock_);
    return created_;
}
