/*
 * Turns seconds, ICU milliseconds, QDateTime and ISO text into a microsecond count and back. Input
 * in doubles passes through checkedMicroseconds(), which rounds it and refuses what does not fit;
 * its callers then either clamp to an end of the range or give nothing.
 */
#include "platform/foundation/Date.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>

namespace foundation {

namespace {
// 2^63 as a double; every double below it (and at or above -2^63) converts to int64_t exactly.
constexpr double kRangeEnd = 9223372036854775808.0;

std::optional<std::int64_t> checkedMicroseconds(double us)
{
    if (!std::isfinite(us))
        return std::nullopt;
    const double rounded = std::round(us);
    // The limits differ because -2^63 fits in int64_t and 2^63 does not; casting a double outside
    // the range is undefined.
    if (rounded >= kRangeEnd || rounded < -kRangeEnd)
        return std::nullopt;
    return std::int64_t(rounded);
}

std::int64_t saturatedMicroseconds(double us)
{
    // NaN has no sign to clamp by, so it becomes 1970; infinities go to the ends below.
    if (std::isnan(us))
        return 0;
    if (auto v = checkedMicroseconds(us))
        return *v;
    return us > 0 ? INT64_MAX : INT64_MIN;
}
}  // namespace

Date Date::fromSecondsSince1970(double seconds)
{
    return fromMicrosecondsSince1970(saturatedMicroseconds(seconds * 1e6));
}

Date Date::fromIcuDate(double udateMillis)
{
    return fromMicrosecondsSince1970(saturatedMicroseconds(udateMillis * 1e3));
}

std::optional<Date> Date::fromIcuDateChecked(double udateMillis)
{
    if (auto us = checkedMicroseconds(udateMillis * 1e3))
        return fromMicrosecondsSince1970(*us);
    return std::nullopt;
}

Date Date::fromQDateTime(const QDateTime &dt)
{
    return fromMicrosecondsSince1970(dt.toMSecsSinceEpoch() * 1000);
}

Date Date::addingTimeInterval(double seconds) const
{
    if (std::isnan(seconds))
        return *this;
    const auto delta = checkedMicroseconds(seconds * 1e6);
    std::int64_t sum = 0;
    // Covers both a step that does not fit by itself (1e300 s) and one that fits but carries the
    // sum past an end; the sign of the step picks the end.
    if (!delta || __builtin_add_overflow(us_, *delta, &sum))
        sum = seconds > 0 ? INT64_MAX : INT64_MIN;
    return fromMicrosecondsSince1970(sum);
}

QDateTime Date::toQDateTime() const
{
    // Floor division so instants before 1970 keep their millisecond.
    const std::int64_t ms = us_ / 1000 - (us_ % 1000 < 0 ? 1 : 0);
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

QString Date::toIsoString() const
{
    const std::int64_t sec = us_ / 1000000 - (us_ % 1000000 < 0 ? 1 : 0);
    // C++ remainders take the sign of the dividend, so the fraction is brought into 0 to 999999.
    // One microsecond before 1970 gives second -1 and fraction 999999, written
    // 1969-12-31T23:59:59.999999Z.
    const std::int64_t frac = (us_ % 1000000 + 1000000) % 1000000;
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
    // Digits are padded on the right, so ".5" means 500000 microseconds, not 5.
    if (m.capturedLength(2) > 0)
        frac = m.captured(2).leftJustified(6, QLatin1Char('0')).toLongLong();
    out = fromMicrosecondsSince1970(dt.toSecsSinceEpoch() * 1000000 + frac);
    return true;
}

}  // namespace foundation
