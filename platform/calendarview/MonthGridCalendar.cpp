/*
 * Does the date arithmetic of a month grid on an ICU Gregorian calendar held behind Impl. Days are
 * found by loading an instant or a set of fields into that calendar and reading back the result,
 * so even const methods change its working state, and one instance must not be used by two threads
 * at once. Instants cross the boundary as whole milliseconds, while Date counts microseconds.
 */
#include "platform/calendarview/MonthGridCalendar.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <string>

using foundation::Date;

struct MonthGridCalendar::Impl {
    std::unique_ptr<icu::Calendar> cal;

    static std::unique_ptr<icu::Calendar> make(const QString &zoneId)
    {
        const icu::UnicodeString id(reinterpret_cast<const UChar *>(zoneId.utf16()), int32_t(zoneId.size()));
        UErrorCode status = U_ZERO_ERROR;
        auto cal = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::createTimeZone(id), status);
        if (U_FAILURE(status))
            return nullptr;
        cal->setLenient(true);
        // A skipped wall time is read with the offset before the change, which moves it forward.
        cal->setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
        // A midnight that occurs twice, when clocks go back over it, means the earlier one, so a
        // day starts at its first instant.
        cal->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
        return cal;
    }

    // Reads one field of the instant or fields loaded last; an ICU error reads as 0.
    int field(UCalendarDateFields f) const
    {
        UErrorCode status = U_ZERO_ERROR;
        const int v = cal->get(f, status);
        return U_SUCCESS(status) ? v : 0;
    }
};

namespace {
// Rounds down, not towards zero, so instants before 1970 stay on the right side of midnight: -1
// microsecond becomes -1 millisecond, not 0.
double millisOf(Date date)
{
    return std::floor(double(date.microsecondsSince1970()) / 1000.0);
}
}  // namespace

MonthGridCalendar::MonthGridCalendar(const QString &timeZoneId, int firstWeekday)
    : timeZoneId_(timeZoneId), firstWeekday_(firstWeekday >= 1 && firstWeekday <= 7 ? firstWeekday : 1),
      impl_(std::make_unique<Impl>())
{
    impl_->cal = Impl::make(timeZoneId);
    if (!impl_->cal)
        impl_->cal = Impl::make(QStringLiteral("UTC"));
}

MonthGridCalendar::~MonthGridCalendar() = default;

// The ICU calendar is cloned because its working state changes with every query; copies must not
// share it.
MonthGridCalendar::MonthGridCalendar(const MonthGridCalendar &other)
    : timeZoneId_(other.timeZoneId_), firstWeekday_(other.firstWeekday_), impl_(std::make_unique<Impl>())
{
    impl_->cal.reset(other.impl_->cal->clone());
}

MonthGridCalendar &MonthGridCalendar::operator=(const MonthGridCalendar &other)
{
    if (this != &other) {
        timeZoneId_ = other.timeZoneId_;
        firstWeekday_ = other.firstWeekday_;
        impl_->cal.reset(other.impl_->cal->clone());
    }
    return *this;
}

MonthGridCalendar::Day MonthGridCalendar::day(Date date) const
{
    UErrorCode status = U_ZERO_ERROR;
    impl_->cal->setTime(millisOf(date), status);
    return Day{impl_->field(UCAL_EXTENDED_YEAR), impl_->field(UCAL_MONTH) + 1, impl_->field(UCAL_DATE),
               impl_->field(UCAL_DAY_OF_WEEK)};
}

std::optional<Date> MonthGridCalendar::startOfDay(int year, int month, int day) const
{
    icu::Calendar &c = *impl_->cal;
    // Drops the fields left by earlier queries, which could otherwise compete with the ones set
    // below when ICU resolves the date.
    c.clear();
    c.set(UCAL_EXTENDED_YEAR, year);
    c.set(UCAL_MONTH, month - 1);
    // The calendar is lenient, so out-of-range days roll over: March 2024 with day 0 is 29
    // February, with day -2 it is 27 February.
    c.set(UCAL_DATE, day);
    c.set(UCAL_HOUR_OF_DAY, 0);
    c.set(UCAL_MINUTE, 0);
    c.set(UCAL_SECOND, 0);
    c.set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    const double t = c.getTime(status);
    if (U_FAILURE(status) || !std::isfinite(t))
        return std::nullopt;
    return Date::fromMicrosecondsSince1970(std::int64_t(t) * 1000);
}

Date MonthGridCalendar::startOfDay(Date date) const
{
    const Day d = day(date);
    const auto start = startOfDay(d.year, d.month, d.day);
    return start ? *start : date;
}

// Loads the first of the month and asks for the largest date there, so February gives 29 in 2024
// and 28 in 2025. Returns 0 when ICU fails.
int MonthGridCalendar::daysInMonth(int year, int month) const
{
    const auto first = startOfDay(year, month, 1);
    if (!first)
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    impl_->cal->setTime(millisOf(*first), status);
    const int n = impl_->cal->getActualMaximum(UCAL_DATE, status);
    return U_SUCCESS(status) ? n : 0;
}

QString MonthGridCalendar::spokenDay(Date date) const
{
    // Finding the pattern is slow and the grid names 42 days a page: one format per locale.
    thread_local std::string formatLocale;
    thread_local std::unique_ptr<icu::SimpleDateFormat> format;
    const icu::Locale &locale = icu::Locale::getDefault();
    if (!format || formatLocale != locale.getName()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_FAILURE(status))
            return {};
        const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"EEEEMMMMd"), status);
        auto made = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
        if (U_FAILURE(status))
            return {};
        format = std::move(made);
        formatLocale = locale.getName();
    }
    // The cached format is shared by all calendars on this thread, so the zone is set anew on each
    // call.
    format->setTimeZone(impl_->cal->getTimeZone());
    icu::UnicodeString out;
    format->format(millisOf(date), out);
    return QString(reinterpret_cast<const QChar *>(out.getBuffer()), out.length());
}
