#pragma once

#include <QDateTime>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace foundation {

// An instant, kept as microseconds since 1970-01-01 00:00:00 UTC (about ±292,000 years).
// Conversions and arithmetic saturate at the ends of that range instead of overflowing.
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
    // The same, or nothing when the instant lies outside the range (or is not a number).
    static std::optional<Date> fromIcuDateChecked(double udateMillis);
    static constexpr Date earliest() { return fromMicrosecondsSince1970(INT64_MIN); }
    static constexpr Date latest() { return fromMicrosecondsSince1970(INT64_MAX); }

    Date addingTimeInterval(double seconds) const;
    // In doubles: far-apart instants give a large interval, never a wrapped one.
    double timeIntervalSince(const Date &other) const { return (double(us_) - double(other.us_)) / 1e6; }

    QDateTime toQDateTime() const;   // UTC
    QString toIsoString() const;     // "2026-12-15T07:14:03.123456Z"

    constexpr auto operator<=>(const Date &) const = default;

private:
    std::int64_t us_ = 0;
};

}  // namespace foundation
