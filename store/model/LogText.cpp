/*
 * Formats attribute values for the console descriptions, with one overload per value type, and
 * joins key and text into an indented line.
 */
#include "store/model/LogText.h"

#include "platform/foundation/Uuid.h"

namespace LogText {

QString text(const std::optional<QString> &v)
{
    return v ? *v : QStringLiteral("nil");
}

QString text(const std::optional<foundation::Date> &v)
{
    return v ? v->toIsoString() : QStringLiteral("nil");
}

QString text(const foundation::Date &v)
{
    return v.toIsoString();
}

// A null id prints as "nil" instead of a row of zeros; the optional overload ends here too.
QString text(const QUuid &v)
{
    return v.isNull() ? QStringLiteral("nil") : foundation::uuidString(v);
}

QString text(const std::optional<QUuid> &v)
{
    return v ? text(*v) : QStringLiteral("nil");
}

QString text(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

QString text(qint64 v)
{
    return QString::number(v);
}

// Adds no line break, since callers join the lines.
QString line(const char *key, const QString &value)
{
    return QStringLiteral("    ") + QLatin1String(key) + QStringLiteral(": ") + value;
}

}  // namespace LogText
