#pragma once

#include "platform/foundation/Date.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// The "key: value" lines of the records' console descriptions; "nil" for an absent value.
namespace LogText {
QString text(const std::optional<QString> &v);
QString text(const std::optional<foundation::Date> &v);
QString text(const foundation::Date &v);
QString text(const QUuid &v);
QString text(const std::optional<QUuid> &v);
QString text(bool v);
QString text(qint64 v);
QString line(const char *key, const QString &value);
}  // namespace LogText
