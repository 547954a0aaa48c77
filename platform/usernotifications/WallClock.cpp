/*
 * Converts between instants and calendar readings in a time zone, using ICU's Gregorian calendar.
 * The zone comes from an installed provider, or from the system when there is none or it gives an
 * empty name; it is looked up on every call that names no zone, so a change takes effect at once.
 * Each conversion builds its own calendar, which leaves the provider as the only shared state,
 * guarded by a mutex.
 */
#include "platform/usernotifications/WallClock.h"

#include <QTimeZone>

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace usernotifications {

namespace {
std::mutex &providerMutex()
{
    static std::mutex m;
    return m;
}
std::function<QString()> &provider()
{
    static std::function<QString()> p;
    return p;
}

QString systemTimeZoneId()
{
    // TZ comes before the system setting. ":Europe/Paris" gives "Europe/Paris", while a path such
    // as "/etc/localtime" names a file and not a zone, so Qt is asked instead.
    QByteArray tz = qgetenv("TZ");
    if (tz.startsWith(':'))
        tz.remove(0, 1);
    if (!tz.isEmpty() && !tz.startsWith('/'))
        return QString::fromLatin1(tz);
    const QByteArray id = QTimeZone::systemTimeZoneId();
    return id.isEmpty() ? QStringLiteral("UTC") : QString::fromUtf8(id);
}

std::unique_ptr<icu::Calendar> makeCalendar(const QString &timeZoneId)
{
    const QByteArray utf8 = timeZoneId.toUtf8();
    icu::TimeZone *zone = icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(utf8.constData()));
    UErrorCode status = U_ZERO_ERROR;
    // The calendar takes ownership of `zone`, so it must not be deleted here. ICU gives an unknown
    // zone that behaves as GMT for a name it does not recognise, so a bad name is no failure.
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone, icu::Locale::getRoot(), status);
    if (U_FAILURE(status))
        return nullptr;
    return calendar;
}

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

// Far wider than any instant a Date holds (about ±292,000 years), well inside what ICU computes:
// years past it are refused before they reach the calendar.
constexpr int kYearBound = 1'000'000;
}  // namespace

QString WallClock::currentTimeZoneId()
{
    // Copied so that the provider runs without the lock and may itself use the functions that take
    // it.
    std::function<QString()> p;
    {
        std::lock_guard<std::mutex> lock(providerMutex());
        p = provider();
    }
    if (p) {
        const QString id = p();
        if (!id.isEmpty())
            return id;
    }
    return systemTimeZoneId();
}

void WallClock::setTimeZoneProvider(std::function<QString()> p)
{
    std::lock_guard<std::mutex> lock(providerMutex());
    provider() = std::move(p);
}

std::function<QString()> WallClock::timeZoneProvider()
{
    std::lock_guard<std::mutex> lock(providerMutex());
    return provider();
}

DateComponents WallClock::components(foundation::Date date)
{
    return components(date, currentTimeZoneId());
}

DateComponents WallClock::components(foundation::Date date, const QString &timeZoneId)
{
    auto calendar = makeCalendar(timeZoneId);
    if (!calendar)
        return DateComponents{};
    UErrorCode status = U_ZERO_ERROR;
    // Floor to the whole second first so that instants before 1970 do not round up.
    const std::int64_t us = date.microsecondsSince1970();
    // Integer division rounds towards zero: -1,500,000 µs gives -1 with a negative remainder,
    // corrected to -2, which reads 23:59:58 on 31 December 1969 in UTC.
    const std::int64_t wholeSeconds = us / 1000000 - (us % 1000000 < 0 ? 1 : 0);
    calendar->setTime(double(wholeSeconds) * 1000.0, status);
    DateComponents c;
    // The extended year needs no era: 1 BC is 0 and 2 BC is -1. ICU counts months from 0, hence
    // the 1 added below.
    c.year = calendar->get(UCAL_EXTENDED_YEAR, status);
    c.month = calendar->get(UCAL_MONTH, status) + 1;
    c.day = calendar->get(UCAL_DATE, status);
    c.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    c.minute = calendar->get(UCAL_MINUTE, status);
    c.second = calendar->get(UCAL_SECOND, status);
    // ICU calls leave a failed status in place, so one check covers all the reads above.
    if (U_FAILURE(status))
        return DateComponents{};
    return c;
}

std::optional<foundation::Date> WallClock::instant(const DateComponents &c)
{
    return instant(c, currentTimeZoneId());
}

std::optional<foundation::Date> WallClock::instant(const DateComponents &c, const QString &timeZoneId)
{
    if (!c.year || !c.month || !c.day || !c.hour || !c.minute)
        return std::nullopt;
    const int second = c.second.value_or(0);
    // Only the day's lower bound is checked here; its upper one depends on the month and year.
    if (!inRange(*c.month, 1, 12) || !inRange(*c.hour, 0, 23) || !inRange(*c.minute, 0, 59) || !inRange(second, 0, 59)
        || *c.day < 1 || !inRange(*c.year, -kYearBound, kYearBound))
        return std::nullopt;
    auto calendar = makeCalendar(timeZoneId);
    if (!calendar)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setLenient(true);  // a strict calendar rejects skipped readings instead of moving them
    // If clocks jump from 02:00 to 03:00, a reading of 02:30 becomes 03:00. If an hour repeats,
    // the earlier of the two instants is taken.
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    // A new calendar holds the current time; without this its milliseconds would end up in the
    // result.
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, *c.year);
    calendar->set(UCAL_MONTH, *c.month - 1);
    // The first exists in every month, so the length is asked of the right one. For February 2023
    // it is 28 and day 29 is refused, where a lenient calendar would roll on to 1 March.
    calendar->set(UCAL_DATE, 1);
    const int lastDay = calendar->getActualMaximum(UCAL_DATE, status);
    if (U_FAILURE(status) || *c.day > lastDay)
        return std::nullopt;
    calendar->set(UCAL_DATE, *c.day);
    calendar->set(UCAL_HOUR_OF_DAY, *c.hour);
    calendar->set(UCAL_MINUTE, *c.minute);
    calendar->set(UCAL_SECOND, second);
    const UDate millis = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    // Outside the range of the app's calendar (that of Date): no such instant.
    return foundation::Date::fromIcuDateChecked(millis);
}

}  // namespace usernotifications
