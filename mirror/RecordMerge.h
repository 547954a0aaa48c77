#pragma once

#include <QJsonObject>

// Three-way, property by property: a property changed locally since `base` keeps the local
// value; every other property takes the remote one. A property is one top-level key.
namespace RecordMerge {
QJsonObject merge(const QJsonObject &base, const QJsonObject &local, const QJsonObject &remote);
}
