#pragma once

#include <QJsonObject>

#include <functional>

// Three-way, property by property: a property changed locally since `base` keeps the local
// value; every other property takes the remote one. A property is one top-level key.
namespace RecordMerge {
QJsonObject merge(const QJsonObject &base, const QJsonObject &local, const QJsonObject &remote);
// As above, but where both sides changed a property to different values, `localWins(key)`
// decides (the later change wins).
QJsonObject merge(const QJsonObject &base, const QJsonObject &local, const QJsonObject &remote,
                  const std::function<bool(const QString &key)> &localWins);
}
