#pragma once

#include <QDateTime>
#include <QString>
#include <compare>
#include <cstdint>

namespace foundation {

// An instant, kept as microseconds since 1970-01-01 00:00:00 UTC.
class Date {
public:
    constexpr Date() = default;

    static constexpr Date fromMicrosecondsSince1970(std::int64_t us) { Date d; d.us_ = us; return d; }
    static Date fromSecondsSince1970(double seconds);
    static Date fromQDateTime(const QDateTime &dt);
    // ISO 8601 text as written by toIsoString(); an empty optional-like invalid Date on failure.
    static bool fromIsoString(const QString &text, Date &out);

    constexpr std::int64_t microsecondsSince1970() const { return us_; }
    double timeIntervalSince1970() const { return double(us_) / 1e6; }
    // ICU's UDate: milliseconds since 1970 as a double (sub-millisecond part kept as a fraction).
    double icuDate() const { return double(us_) / 1e3; }
    static Date fromIcuDate(double udateMillis);

    Date addingTimeInterval(double seconds) const;
    double timeIntervalSince(const Date &other) const { return double(us_ - other.us_) / 1e6; }

    QDateTime toQDateTime() const;   // UTC
    QString toIsoString() const;     // "2026-12-15T07:14:03.123456Z"

    constexpr auto operator<=>(const Date &) const = default;

private:
    std::int64_t us_ = 0;
};

}  // namespace foundation
