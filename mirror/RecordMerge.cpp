/*
 * Merges JSON objects key by key, comparing both sides with their common base.
 */
#include "mirror/RecordMerge.h"

#include <QSet>

namespace RecordMerge {

QJsonObject merge(const QJsonObject &base, const QJsonObject &local, const QJsonObject &remote)
{
    return merge(base, local, remote, [](const QString &) { return true; });
}

QJsonObject merge(const QJsonObject &base, const QJsonObject &local, const QJsonObject &remote,
                  const std::function<bool(const QString &key)> &localWins)
{
    QSet<QString> keys;
    for (const auto *o : {&base, &local, &remote})
        for (auto it = o->begin(); it != o->end(); ++it)
            keys.insert(it.key());
    QJsonObject out;
    for (const QString &key : keys) {
        // A missing key reads as undefined, so adding or removing a key counts as a change.
        const bool localChanged = local.value(key) != base.value(key);
        const bool remoteChanged = remote.value(key) != base.value(key);
        // Base 1, local 2, remote 1 gives 2; base 1, local 2, remote 3 asks localWins.
        const bool takeLocal = localChanged && (!remoteChanged || remote.value(key) == local.value(key) || localWins(key));
        const QJsonValue v = takeLocal ? local.value(key) : remote.value(key);
        // An undefined winner means that side removed the key.
        if (!v.isUndefined())
            out.insert(key, v);
    }
    return out;
}

}  // namespace RecordMerge
