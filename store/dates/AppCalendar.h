#pragma once

#include "platform/foundation/Date.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

// The units that calendar arithmetic understands.
enum class CalendarUnit {
    hour,    // elapsed time: N × 3600 s
    day,     // same local time of day, N days on
    week,    // N × 7 days, same weekday and local time
    month,   // same day of month and time; clamped to the month's last day
    year,    // as month, N × 12 months
};

// Local date and time fields of an instant. Weekday is 1 = Sunday … 7 = Saturday.
struct DateComponents {
    int year = 0;     // proleptic: 0 is 1 BC
    int month = 0;    // 1…12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;
    friend bool operator==(const DateComponents &, const DateComponents &) = default;
};

// The user's calendar: Gregorian (or the locale's own), in the user's time zone and locale.
//
// `current()` reads the time zone and locale at the moment of the call, so a change of either
// is seen by the next call. An instance is a cheap snapshot. Its const members still move an
// inner ICU calendar, so one instance is for one thread at a time; take a fresh current() (or
// a copy) per thread.
//
// Wall times that do not exist or exist twice (daylight-saving changes) resolve like this,
// everywhere in this class:
//  - a time inside a gap moves forward by the length of the gap (02:30 on a spring-forward
//    night in Berlin becomes 03:30); the start of a day whose midnight is skipped is the first
//    instant that exists (01:00 in Havana on its spring change);
//  - a time inside the repeated hour is its first occurrence (the earlier instant), so a wall
//    time the user picked is kept and reached as early as it can be.
class AppCalendar {
public:
    // The calendar of the user, as set now (or as overridden for tests).
    static AppCalendar current();
    AppCalendar(const QString &timeZoneId, const QString &localeId);
    ~AppCalendar();
    AppCalendar(const AppCalendar &other);
    AppCalendar &operator=(const AppCalendar &other);
    AppCalendar(AppCalendar &&) noexcept;
    AppCalendar &operator=(AppCalendar &&) noexcept;

    QString timeZoneId() const { return timeZoneId_; }
    QString localeId() const { return localeId_; }
    // 1 = Sunday … 7 = Saturday.
    int firstWeekday() const;

    // --- Fields
    int weekday(foundation::Date date) const;
    DateComponents components(foundation::Date date) const;
    // The instant of a local date and time; out-of-range fields roll over (month 13 = next January).
    std::optional<foundation::Date> date(int year, int month, int day, int hour = 0, int minute = 0,
                                         int second = 0) const;

    // --- Arithmetic
    // Adds `value` units; nothing when the result cannot be represented.
    std::optional<foundation::Date> adding(CalendarUnit unit, std::int64_t value, foundation::Date date) const;
    // The first instant of the date's day.
    foundation::Date startOfDay(foundation::Date date) const;
    // The first instant of the day after the date's day.
    foundation::Date startOfNextDay(foundation::Date date) const;
    // Both of them, reading the date's fields once.
    struct DayBounds {
        foundation::Date start;
        foundation::Date next;
    };
    DayBounds dayOf(foundation::Date date) const;
    // The first instant of the date's month.
    std::optional<foundation::Date> startOfMonth(foundation::Date date) const;
    // The start of the first day with `weekday` (1…7) that begins strictly after `date`.
    std::optional<foundation::Date> nextStartOfWeekday(foundation::Date after, int weekday) const;
    // Whole calendar days from the day of `from` to the day of `to` (negative when earlier).
    std::int64_t daysBetween(foundation::Date from, foundation::Date to) const;
    bool isSameDay(foundation::Date a, foundation::Date b) const { return daysBetween(a, b) == 0; }
    bool isDateInToday(foundation::Date date) const;
    bool isDateInYesterday(foundation::Date date) const;
    bool isDateInTomorrow(foundation::Date date) const;

    // --- Texts
    // A fixed pattern ("EEE, MMM d"): the locale supplies only names and digits.
    QString format(foundation::Date date, const QString &pattern) const;
    // The locale's pattern for a template of fields ("d MMM"): order and punctuation are the locale's.
    QString patternFromTemplate(const QString &dateTemplate) const;
    QString formatTemplate(foundation::Date date, const QString &dateTemplate) const;

    // --- Weekday names
    // Full names, Sunday first (index 0 = weekday 1).
    QStringList weekdaySymbols() const;
    // Very short stand-alone names, Sunday first.
    QStringList veryShortStandaloneWeekdaySymbols() const;
    // (weekday number, full name), starting at the first weekday.
    QList<QPair<int, QString>> orderedWeekdays() const;
    // Names of the given weekday numbers, in orderedWeekdays() order; numbers outside 1…7 are ignored.
    QStringList selectedWeekdaySymbols(const QList<int> &weekdays) const;
    QStringList orderedVeryShortWeekdaySymbols() const;

    // --- Test seams: process-wide stand-ins for the user's settings. Empty = the system's.
    static void setTimeZoneOverride(const std::optional<QString> &timeZoneId);
    static void setLocaleOverride(const std::optional<QString> &localeId);
    static std::optional<QString> timeZoneOverride();
    static std::optional<QString> localeOverride();
    // The system's settings as read now (TZ / the host zone; LC_ALL, LC_TIME, LANG).
    static QString systemTimeZoneId();
    static QString systemLocaleId();

private:
    struct Impl;
    std::int64_t julianDay(foundation::Date date) const;

    QString timeZoneId_;
    QString localeId_;
    std::unique_ptr<Impl> impl_;
};

// Sets the calendar's time zone and locale for the life of the object (tests); restores the previous.
class ScopedCalendarSettings {
public:
    ScopedCalendarSettings(const QString &timeZoneId, const QString &localeId);
    ~ScopedCalendarSettings();
    ScopedCalendarSettings(const ScopedCalendarSettings &) = delete;
    ScopedCalendarSettings &operator=(const ScopedCalendarSettings &) = delete;

private:
    std::optional<QString> previousZone_;
    std::optional<QString> previousLocale_;
};
