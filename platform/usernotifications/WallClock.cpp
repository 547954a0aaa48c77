#include "platform/usernotifications/WallClock.h"

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <memory>

namespace usernotifications {

namespace {
std::unique_ptr<icu::Calendar> makeCalendar()
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icu::TimeZone::createDefault(), status));
    if (U_FAILURE(status))
        return nullptr;
    return calendar;
}

bool inRange(int value, int low, int high) { return value >= low && value <= high; }
}  // namespace

DateComponents WallClock::components(foundation::Date date)
{
    DateComponents c;
    auto calendar = makeCalendar();
    if (!calendar)
        return c;
    UErrorCode status = U_ZERO_ERROR;
    // Floor to the whole second first so that instants before 1970 do not round up.
    std::int64_t us = date.microsecondsSince1970();
    std::int64_t wholeSeconds = us >= 0 ? us / 1000000 : -((-us + 999999) / 1000000);
    calendar->setTime(double(wholeSeconds) * 1000.0, status);
    c.year = calendar->get(UCAL_YEAR, status);
    c.month = calendar->get(UCAL_MONTH, status) + 1;
    c.day = calendar->get(UCAL_DATE, status);
    c.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    c.minute = calendar->get(UCAL_MINUTE, status);
    c.second = calendar->get(UCAL_SECOND, status);
    if (U_FAILURE(status))
        return DateComponents{};
    return c;
}

std::optional<foundation::Date> WallClock::instant(const DateComponents &c)
{
    if (!c.year || !c.month || !c.day || !c.hour || !c.minute)
        return std::nullopt;
    const int second = c.second.value_or(0);
    if (!inRange(*c.month, 1, 12) || !inRange(*c.hour, 0, 23) || !inRange(*c.minute, 0, 59) || !inRange(second, 0, 59)
        || *c.day < 1)
        return std::nullopt;
    auto calendar = makeCalendar();
    if (!calendar)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setLenient(true);  // a strict calendar rejects skipped readings instead of moving them
    calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
    calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    calendar->clear();
    calendar->set(*c.year, *c.month - 1, 1);
    const int lastDay = calendar->getActualMaximum(UCAL_DATE, status);
    if (U_FAILURE(status) || *c.day > lastDay)
        return std::nullopt;
    calendar->clear();
    calendar->set(*c.year, *c.month - 1, *c.day, *c.hour, *c.minute, second);
    const UDate millis = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return foundation::Date::fromIcuDate(millis);
}

}  // namespace usernotifications
