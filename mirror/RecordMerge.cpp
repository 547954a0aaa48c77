#include "mirror/RecordMerge.h"

#include <QSet>

namespace RecordMerge {

QJsonObject merge(const QJsonObject &base, const QJsonObject &local, const QJsonObject &remote)
{
    QSet<QString> keys;
    for (const auto *o : {&base, &local, &remote})
        for (auto it = o->begin(); it != o->end(); ++it)
            keys.insert(it.key());
    QJsonObject out;
    for (const QString &key : keys) {
        const bool localChanged = local.value(key) != base.value(key);
        const QJsonValue v = localChanged ? local.value(key) : remote.value(key);
        if (!v.isUndefined())
            out.insert(key, v);
    }
    return out;
}

}  // namespace RecordMerge
