/*
 * Writes optional dates and strings into a JSON object and reads them back, so that an empty
 * optional and a missing key mean the same in both directions.
 */
#pragma once

#include "platform/foundation/Date.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

// Small helpers for the records' JSON form: absent values are absent keys.
namespace JsonValues {

inline void putDate(QJsonObject &o, const char *key, const std::optional<foundation::Date> &d)
{
    // Microseconds go in as decimal text because a JSON number is commonly a double, exact only up
    // to 2^53. One and a half seconds after 1970 becomes "1500000".
    if (d)
        o.insert(QLatin1String(key), QString::number(d->microsecondsSince1970()));
}
inline std::optional<foundation::Date> date(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return std::nullopt;
    bool ok = false;
    const qint64 us = v.toString().toLongLong(&ok);
    // Text that is not wholly a number, such as "12x", counts as absent.
    if (!ok)
        return std::nullopt;
    return foundation::Date::fromMicrosecondsSince1970(us);
}
inline void putString(QJsonObject &o, const char *key, const std::optional<QString> &s)
{
    if (s)
        o.insert(QLatin1String(key), *s);
}
inline std::optional<QString> string(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

}  // namespace JsonValues
