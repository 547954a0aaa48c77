#include "platform/foundation/Date.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

namespace foundation {

Date Date::fromSecondsSince1970(double seconds)
{
    return fromMicrosecondsSince1970(std::llround(seconds * 1e6));
}

Date Date::fromIcuDate(double udateMillis)
{
    return fromMicrosecondsSince1970(std::llround(udateMillis * 1e3));
}

Date Date::fromQDateTime(const QDateTime &dt)
{
    return fromMicrosecondsSince1970(dt.toMSecsSinceEpoch() * 1000);
}

Date Date::addingTimeInterval(double seconds) const
{
    return fromMicrosecondsSince1970(us_ + std::llround(seconds * 1e6));
}

QDateTime Date::toQDateTime() const
{
    // Floor division so instants before 1970 keep their millisecond.
    std::int64_t ms = us_ >= 0 ? us_ / 1000 : -((-us_ + 999) / 1000);
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

QString Date::toIsoString() const
{
    std::int64_t sec = us_ >= 0 ? us_ / 1000000 : -((-us_ + 999999) / 1000000);
    std::int64_t frac = us_ - sec * 1000000;
    QDateTime dt = QDateTime::fromSecsSinceEpoch(sec, QTimeZone::utc());
    return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral(".%1Z").arg(frac, 6, 10, QLatin1Char('0'));
}

bool Date::fromIsoString(const QString &text, Date &out)
{
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2})(?:\\.(\\d{1,6}))?Z$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    QDateTime dt = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!dt.isValid())
        return false;
    dt.setTimeZone(QTimeZone::utc());
    std::int64_t frac = 0;
    if (m.capturedLength(2) > 0)
        frac = m.captured(2).leftJustified(6, QLatin1Char('0')).toLongLong();
    out = fromMicrosecondsSince1970(dt.toSecsSinceEpoch() * 1000000 + frac);
    return true;
}

}  // namespace foundation
