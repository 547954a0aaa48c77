/*
 * Does calendar arithmetic and date text for one time zone and locale on top of ICU. Most methods
 * load a date into the object's own ICU calendar, read local fields, change them and let resolve()
 * turn them back into an instant. Because that calendar is overwritten even by const methods, one
 * object must not be used from two threads at once; a copy has its own. Prototype calendars,
 * formatters and pattern generators are cached process-wide behind mutexes. current() picks the
 * zone and locale from the overrides or else the environment.
 */
#include "store/dates/AppCalendar.h"

#include "platform/dispatch/Clock.h"

#include <QByteArray>
#include <QTimeZone>
#include <QtGlobal>

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

using foundation::Date;

namespace {

icu::UnicodeString toIcu(const QString &s)
{
    // Both string types hold UTF-16, so the code units are copied as they are, with an explicit
    // length instead of a terminator.
    return icu::UnicodeString(reinterpret_cast<const UChar *>(s.utf16()), int32_t(s.size()));
}

QString fromIcu(const icu::UnicodeString &s)
{
    return QString(reinterpret_cast<const QChar *>(s.getBuffer()), s.length());
}

// ICU works in whole milliseconds; the microseconds below them are carried beside.
struct SplitDate {
    double millis;
    std::int64_t micros;   // 0…999
};

SplitDate split(Date date)
{
    const std::int64_t us = date.microsecondsSince1970();
    std::int64_t ms = us / 1000;
    std::int64_t rest = us % 1000;
    // C++ division rounds toward zero, so times before 1970 are moved down one millisecond to keep
    // the rest in 0…999. For -1 µs, 0 and -1 become -1 and 999, and -1 * 1000 + 999 is -1 again.
    if (rest < 0) {
        rest += 1000;
        ms -= 1;
    }
    return {double(ms), rest};
}

std::optional<Date> join(double millis, std::int64_t micros = 0)
{
    // The limit stays a full millisecond inside the 64-bit range, so multiplying by 1000 and
    // adding up to 999 µs cannot overflow. NaN and infinity are refused first, as converting them
    // to an integer is undefined.
    constexpr double limit = double(std::numeric_limits<std::int64_t>::max() / 1000 - 1);
    if (!std::isfinite(millis) || millis > limit || millis < -limit)
        return std::nullopt;
    return Date::fromMicrosecondsSince1970(std::int64_t(millis) * 1000 + micros);
}

// Guards both override values below; their accessors return bare references, so the lock must be
// held while they are read or written.
std::mutex &overridesMutex()
{
    static std::mutex m;
    return m;
}
std::optional<QString> &zoneOverride()
{
    static std::optional<QString> v;
    return v;
}
std::optional<QString> &localeOverrideValue()
{
    static std::optional<QString> v;
    return v;
}

std::unique_ptr<icu::Calendar> makeCalendar(const QString &zoneId, const icu::Locale &locale)
{
    UErrorCode status = U_ZERO_ERROR;
    // createInstance takes ownership of the time zone, which is why the retry below creates a new
    // one.
    std::unique_ptr<icu::Calendar> cal(
        icu::Calendar::createInstance(icu::TimeZone::createTimeZone(toIcu(zoneId)), locale, status));
    if (U_FAILURE(status) || !cal) {
        status = U_ZERO_ERROR;
        cal.reset(icu::Calendar::createInstance(icu::TimeZone::createTimeZone(toIcu(zoneId)),
                                                icu::Locale::getRoot(), status));
    }
    if (!cal)
        return nullptr;
    // Lenient mode lets out-of-range fields roll over, which the callers of resolve() rely on when
    // they pass day + 1 or a larger offset.
    cal->setLenient(true);
    // When clocks go back, a wall time that occurs twice means its earlier instant.
    cal->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
    // When clocks go forward, a missing wall time moves past the gap: 02:30 in a gap from 02:00 to
    // 03:00 becomes 03:30. A day whose midnight is missing thus starts at 01:00 and not on the
    // evening before.
    cal->setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
    return cal;
}

// Building an ICU calendar costs far more than cloning one, and "current" is asked for often
// (a section key per task row), so one prototype per zone and locale is kept.
std::unique_ptr<icu::Calendar> cachedCalendar(const QString &zoneId, const QString &localeId,
                                              const icu::Locale &locale)
{
    static std::mutex mutex;
    static std::map<std::pair<QString, QString>, std::unique_ptr<icu::Calendar>> prototypes;
    std::lock_guard lock(mutex);
    const std::pair<QString, QString> key{zoneId, localeId};
    auto it = prototypes.find(key);
    if (it == prototypes.end()) {
        // The whole map is dropped at 32 entries, which bounds memory without tracking use;
        // callers hold clones, so nothing they own is lost.
        if (prototypes.size() >= 32)
            prototypes.clear();
        it = prototypes.emplace(key, makeCalendar(zoneId, locale)).first;
    }
    // Cloning happens under the lock and the clone belongs to the caller. A failed build is stored
    // as null and returned as null from then on.
    return std::unique_ptr<icu::Calendar>(it->second ? it->second->clone() : nullptr);
}

}  // namespace

namespace {

// Formatters and pattern generators are costly to build; they are kept per locale (and zone)
// and used under a lock, since ICU formatters are not meant for concurrent use.
std::mutex &textMutex()
{
    static std::mutex m;
    return m;
}

// The caller must hold textMutex() until it has finished with the result: the map owns the
// generator, and a later call may clear the map. Null means the locale's generator could not be
// built, and that result is cached too.
icu::DateTimePatternGenerator *patternGenerator(const QString &localeId, const icu::Locale &locale)
{
    static std::map<QString, std::unique_ptr<icu::DateTimePatternGenerator>> generators;
    auto it = generators.find(localeId);
    if (it == generators.end()) {
        if (generators.size() >= 16)
            generators.clear();
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> gen(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        if (U_FAILURE(status))
            gen.reset();
        it = generators.emplace(localeId, std::move(gen)).first;
    }
    return it->second.get();
}

// The same ownership and locking rules apply as for patternGenerator().
icu::SimpleDateFormat *dateFormat(const QString &localeId, const icu::Locale &locale,
                                  const icu::Calendar &calendar, const QString &zoneId,
                                  const QString &pattern)
{
    using Key = std::tuple<QString, QString, QString>;
    static std::map<Key, std::unique_ptr<icu::SimpleDateFormat>> formats;
    // The zone is part of the key because the cached formatter carries the calendar, and so the
    // zone, it was first given.
    const Key key{localeId, zoneId, pattern};
    auto it = formats.find(key);
    if (it == formats.end()) {
        if (formats.size() >= 64)
            formats.clear();
        UErrorCode status = U_ZERO_ERROR;
        auto fmt = std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), locale, status);
        if (U_FAILURE(status)) {
            fmt.reset();
        } else {
            // setCalendar stores a clone, so the formatter does not depend on the AppCalendar that
            // happened to create it.
            fmt->setCalendar(calendar);
        }
        it = formats.emplace(key, std::move(fmt)).first;
    }
    return it->second.get();
}

QString localeFromEnvironment()
{
    for (const char *name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QByteArray value = qgetenv(name);
        // The first variable that is not empty decides, even if its value is then replaced by the
        // default below.
        if (value.isEmpty())
            continue;
        // "de_DE.UTF-8@euro" → "de_DE"
        qsizetype end = 0;
        while (end < value.size() && value[end] != '.' && value[end] != '@')
            ++end;
        const QByteArray id = value.left(end);
        // "C.UTF-8" has already been cut to "C" here, so it also yields en_US.
        if (id.isEmpty() || id == "C" || id == "POSIX")
            return QStringLiteral("en_US");
        return QString::fromLatin1(id);
    }
    return QStringLiteral("en_US");
}

QString zoneFromEnvironment()
{
    // TZ, when set, names the zone directly (optionally after a ':'); Qt reads the host's
    // setting otherwise, and notices when it changes.
    QByteArray tz = qgetenv("TZ");
    // ":Europe/Berlin" becomes "Europe/Berlin".
    if (tz.startsWith(':'))
        tz.remove(0, 1);
    // A value starting with '/' is a file path and not a zone id, so Qt is asked instead.
    if (!tz.isEmpty() && !tz.startsWith('/'))
        return QString::fromLatin1(tz);
    const QByteArray id = QTimeZone::systemTimeZoneId();
    return id.isEmpty() ? QStringLiteral("UTC") : QString::fromUtf8(id);
}

}  // namespace

// The calendar is scratch space: setDate() and resolve() each replace its contents. Fields of a
// date must therefore be copied to locals before resolve() is called.
struct AppCalendar::Impl {
    icu::Locale locale;
    std::unique_ptr<icu::Calendar> cal;

    double millis(Date date) const { return split(date).millis; }

    void setDate(Date date) const
    {
        UErrorCode status = U_ZERO_ERROR;
        cal->setTime(millis(date), status);
    }

    int field(UCalendarDateFields f) const
    {
        UErrorCode status = U_ZERO_ERROR;
        const int v = cal->get(f, status);
        // A failed read gives 0, which callers cannot tell from a real 0 such as January or
        // midnight.
        return U_SUCCESS(status) ? v : 0;
    }

    // The instant of local fields, under the wall-time rules of the class comment.
    std::optional<double> resolve(int extendedYear, int month0, int day, int hour, int minute, int second,
                                  int millisecond) const
    {
        // Without clearing, fields left from the previous date, such as its weekday or zone
        // offset, could compete with the ones set here.
        cal->clear();
        // The extended year runs on through zero without an era, so 0 is 1 BC.
        cal->set(UCAL_EXTENDED_YEAR, extendedYear);
        cal->set(UCAL_MONTH, month0);
        cal->set(UCAL_DATE, day);
        cal->set(UCAL_HOUR_OF_DAY, hour);
        cal->set(UCAL_MINUTE, minute);
        cal->set(UCAL_SECOND, second);
        cal->set(UCAL_MILLISECOND, millisecond);
        UErrorCode status = U_ZERO_ERROR;
        // The instant is computed only here, where rollover and the wall-time options take effect.
        const double t = cal->getTime(status);
        if (U_FAILURE(status))
            return std::nullopt;
        return t;
    }
};

AppCalendar AppCalendar::current()
{
    // The overrides are copied under the lock and the environment is read after it is released.
    // Each override works alone, so a forced zone can go with the system locale.
    std::optional<QString> zone, locale;
    {
        std::lock_guard lock(overridesMutex());
        zone = zoneOverride();
        locale = localeOverrideValue();
    }
    return AppCalendar(zone ? *zone : systemTimeZoneId(), locale ? *locale : systemLocaleId());
}

AppCalendar::AppCalendar(const QString &timeZoneId, const QString &localeId)
    : timeZoneId_(timeZoneId), localeId_(localeId), impl_(std::make_unique<Impl>())
{
    impl_->locale = icu::Locale::createCanonical(localeId.toUtf8().constData());
    impl_->cal = cachedCalendar(timeZoneId, localeId, impl_->locale);
    // With this last resort in place the other methods use the calendar without testing it for
    // null.
    if (!impl_->cal)
        impl_->cal = makeCalendar(QStringLiteral("UTC"), icu::Locale::getRoot());
}

// Defined here because destroying the implementation needs the complete Impl type.
AppCalendar::~AppCalendar() = default;
// A moved-from object has no implementation left, so it may only be destroyed or assigned to.
AppCalendar::AppCalendar(AppCalendar &&) noexcept = default;
AppCalendar &AppCalendar::operator=(AppCalendar &&) noexcept = default;

AppCalendar::AppCalendar(const AppCalendar &other)
    : timeZoneId_(other.timeZoneId_), localeId_(other.localeId_), impl_(std::make_unique<Impl>())
{
    impl_->locale = other.impl_->locale;
    // Cloning gives the copy its own scratch calendar, so the two objects do not disturb each
    // other.
    impl_->cal.reset(other.impl_->cal->clone());
}

AppCalendar &AppCalendar::operator=(const AppCalendar &other)
{
    if (this != &other) {
        // The copy is complete before this object changes, so an exception while copying leaves it
        // as it was.
        AppCalendar copy(other);
        *this = std::move(copy);
    }
    return *this;
}

int AppCalendar::firstWeekday() const
{
    UErrorCode status = U_ZERO_ERROR;
    const int first = impl_->cal->getFirstDayOfWeek(status);
    // Numbers run from Sunday 1 to Saturday 7; a failed or odd answer falls back to Sunday.
    return U_SUCCESS(status) && first >= 1 && first <= 7 ? first : 1;
}

int AppCalendar::weekday(Date date) const
{
    impl_->setDate(date);
    return impl_->field(UCAL_DAY_OF_WEEK);   // ICU numbers Sunday 1 … Saturday 7, as we do
}

DateComponents AppCalendar::components(Date date) const
{
    impl_->setDate(date);
    DateComponents c;
    c.year = impl_->field(UCAL_EXTENDED_YEAR);
    // ICU counts months from 0, callers from 1.
    c.month = impl_->field(UCAL_MONTH) + 1;
    c.day = impl_->field(UCAL_DATE);
    c.hour = impl_->field(UCAL_HOUR_OF_DAY);
    c.minute = impl_->field(UCAL_MINUTE);
    c.second = impl_->field(UCAL_SECOND);
    c.weekday = impl_->field(UCAL_DAY_OF_WEEK);
    return c;
}

std::optional<Date> AppCalendar::date(int year, int month, int day, int hour, int minute, int second) const
{
    // Out-of-range parts roll over instead of failing: month 13 of 2024 is January 2025, and 29
    // February 2023 is 1 March.
    const auto t = impl_->resolve(year, month - 1, day, hour, minute, second, 0);
    return t ? join(*t) : std::nullopt;
}

std::optional<Date> AppCalendar::adding(CalendarUnit unit, std::int64_t value, Date date) const
{
    if (unit == CalendarUnit::hour) {
        // Hours are elapsed time and bypass the calendar, so adding 24 hours across a
        // daylight-saving change shifts the time of day, unlike adding one day.
        constexpr std::int64_t usPerHour = 3'600'000'000;
        std::int64_t delta = 0, result = 0;
        if (__builtin_mul_overflow(value, usPerHour, &delta)
            || __builtin_add_overflow(date.microsecondsSince1970(), delta, &result))
            return std::nullopt;
        return Date::fromMicrosecondsSince1970(result);
    }

    // Days and weeks are counted on the local date and the wall time is resolved again, so
    // a daylight-saving change on the way keeps the time of day. Months and years use the
    // calendar's own addition, which pins the day to the target month's length.
    const auto [ms, micros] = split(date);
    Impl &d = *impl_;
    UErrorCode status = U_ZERO_ERROR;
    d.cal->setTime(ms, status);
    if (U_FAILURE(status))
        return std::nullopt;

    std::int64_t days = 0;
    switch (unit) {
    case CalendarUnit::day:
        days = value;
        break;
    case CalendarUnit::week:
        // Weeks become days, so 2 weeks continue below as 14.
        if (__builtin_mul_overflow(value, std::int64_t(7), &days))
            return std::nullopt;
        break;
    case CalendarUnit::month:
    case CalendarUnit::year: {
        // ICU's add takes 32 bits; larger values are refused, since the cast would cut them to an
        // unrelated number.
        if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min())
            return std::nullopt;
        // One month after 31 January is 28 or 29 February, and the time of day is kept.
        d.cal->add(unit == CalendarUnit::month ? UCAL_MONTH : UCAL_YEAR, std::int32_t(value), status);
        if (U_FAILURE(status))
            return std::nullopt;
        // Resolve the wall time again, so a result inside the repeated hour is its first occurrence.
        const int y = d.field(UCAL_EXTENDED_YEAR), m = d.field(UCAL_MONTH), dd = d.field(UCAL_DATE);
        const int h = d.field(UCAL_HOUR_OF_DAY), mi = d.field(UCAL_MINUTE), s = d.field(UCAL_SECOND);
        const int milli = d.field(UCAL_MILLISECOND);
        const auto t = d.resolve(y, m, dd, h, mi, s, milli);
        return t ? join(*t, micros) : std::nullopt;
    }
    // Hours have already returned above; the case only completes the switch.
    case CalendarUnit::hour:
        break;
    }

    const std::int64_t day = d.field(UCAL_DATE);
    // The margin of 64 leaves room for the day of the month, at most 31, so day + days still fits
    // an int.
    if (days > std::numeric_limits<std::int32_t>::max() - 64 || days < std::numeric_limits<std::int32_t>::min() + 64)
        return std::nullopt;
    const int y = d.field(UCAL_EXTENDED_YEAR), m = d.field(UCAL_MONTH);
    const int h = d.field(UCAL_HOUR_OF_DAY), mi = d.field(UCAL_MINUTE), s = d.field(UCAL_SECOND);
    const int milli = d.field(UCAL_MILLISECOND);
    // 30 January plus 3 days is passed as day 33 of January and rolls over to 2 February. The
    // microseconds set aside by split() are then added back.
    const auto t = d.resolve(y, m, int(day + days), h, mi, s, milli);
    return t ? join(*t, micros) : std::nullopt;
}

std::int64_t AppCalendar::julianDay(Date date) const
{
    impl_->setDate(date);
    // ICU bases this number on local time, so it changes at local midnight.
    return impl_->field(UCAL_JULIAN_DAY);
}

Date AppCalendar::startOfDay(Date date) const
{
    impl_->setDate(date);
    const int y = impl_->field(UCAL_EXTENDED_YEAR), m = impl_->field(UCAL_MONTH), d = impl_->field(UCAL_DATE);
    // Where midnight is missing this gives the first instant after the gap, still on the same day.
    const auto t = impl_->resolve(y, m, d, 0, 0, 0, 0);
    const auto result = t ? join(*t) : std::nullopt;
    return result ? *result : date;   // cannot fail within the range of Date
}

Date AppCalendar::startOfNextDay(Date date) const
{
    impl_->setDate(date);
    const int y = impl_->field(UCAL_EXTENDED_YEAR), m = impl_->field(UCAL_MONTH), d = impl_->field(UCAL_DATE);
    // Day + 1 rolls over month and year ends: 31 December leads to 1 January.
    const auto t = impl_->resolve(y, m, d + 1, 0, 0, 0, 0);
    const auto result = t ? join(*t) : std::nullopt;
    return result ? *result : date.addingTimeInterval(86400);
}

// Gives the same two instants as startOfDay() and startOfNextDay(), but loads the date and reads
// its fields only once.
AppCalendar::DayBounds AppCalendar::dayOf(Date date) const
{
    impl_->setDate(date);
    const int y = impl_->field(UCAL_EXTENDED_YEAR), m = impl_->field(UCAL_MONTH), d = impl_->field(UCAL_DATE);
    const auto start = impl_->resolve(y, m, d, 0, 0, 0, 0);
    const auto next = impl_->resolve(y, m, d + 1, 0, 0, 0, 0);
    const auto startDate = start ? join(*start) : std::nullopt;
    const auto nextDate = next ? join(*next) : std::nullopt;
    return {startDate ? *startDate : date, nextDate ? *nextDate : date.addingTimeInterval(86400)};
}

std::optional<Date> AppCalendar::startOfMonth(Date date) const
{
    impl_->setDate(date);
    const int y = impl_->field(UCAL_EXTENDED_YEAR), m = impl_->field(UCAL_MONTH);
    const auto t = impl_->resolve(y, m, 1, 0, 0, 0, 0);
    return t ? join(*t) : std::nullopt;
}

// Finds the first start of the given weekday strictly after the date. From a Wednesday, asking for
// Monday (2) succeeds at k = 5; asking for Wednesday gives the one a week later, not the current
// day.
std::optional<Date> AppCalendar::nextStartOfWeekday(Date after, int weekday) const
{
    if (weekday < 1 || weekday > 7)
        return std::nullopt;
    impl_->setDate(after);
    const int y = impl_->field(UCAL_EXTENDED_YEAR), m = impl_->field(UCAL_MONTH), d = impl_->field(UCAL_DATE);
    // Eight days cover a week even where a calendar day was skipped altogether.
    for (int k = 1; k <= 8; ++k) {
        // Counting from the saved fields matters, since both this call and weekday() below
        // overwrite the calendar.
        const auto t = impl_->resolve(y, m, d + k, 0, 0, 0, 0);
        if (!t)
            return std::nullopt;
        const auto start = join(*t);
        if (!start)
            return std::nullopt;
        if (*start > after && this->weekday(*start) == weekday)
            return start;
    }
    return std::nullopt;
}

// Positive when `to` is later. From 23:50 to 00:10 the next morning is 1 day, though only 20
// minutes pass.
std::int64_t AppCalendar::daysBetween(Date from, Date to) const
{
    // Julian day numbers count local calendar days, so a 23- or 25-hour day still counts as one.
    return julianDay(to) - julianDay(from);
}

bool AppCalendar::isDateInToday(Date date) const
{
    return daysBetween(dispatch::now(), date) == 0;
}

bool AppCalendar::isDateInYesterday(Date date) const
{
    // Counting runs from now to the date, so past days are negative.
    return daysBetween(dispatch::now(), date) == -1;
}

bool AppCalendar::isDateInTomorrow(Date date) const
{
    return daysBetween(dispatch::now(), date) == 1;
}

QString AppCalendar::format(Date date, const QString &pattern) const
{
    // Held until the text is written, because the formatter belongs to the shared cache and
    // another thread could change or drop it.
    std::lock_guard lock(textMutex());
    icu::SimpleDateFormat *fmt = dateFormat(localeId_, impl_->locale, *impl_->cal, timeZoneId_, pattern);
    // A pattern for which no formatter can be built gives an empty string.
    if (!fmt)
        return {};
    icu::UnicodeString out;
    fmt->format(impl_->millis(date), out);
    return fromIcu(out);
}

QString AppCalendar::patternFromTemplate(const QString &dateTemplate) const
{
    // A template names fields only; the generator wants them without spaces or punctuation.
    QString skeleton;
    for (const QChar c : dateTemplate) {
        // "d MMMM" becomes the skeleton "dMMMM"; the locale then decides order and punctuation,
        // such as "MMMM d" for en_US.
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            skeleton.append(c);
    }
    std::lock_guard lock(textMutex());
    icu::DateTimePatternGenerator *gen = patternGenerator(localeId_, impl_->locale);
    // Without a generator the template itself serves as the pattern, so a date can still be
    // formatted.
    if (!gen)
        return dateTemplate;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString best = gen->getBestPattern(toIcu(skeleton), status);
    return U_SUCCESS(status) ? fromIcu(best) : dateTemplate;
}

QString AppCalendar::formatTemplate(Date date, const QString &dateTemplate) const
{
    // The pattern is finished, and its lock released, before format() takes the same non-recursive
    // mutex.
    return format(date, patternFromTemplate(dateTemplate));
}

namespace {

QStringList weekdayNames(const icu::Locale &locale, icu::DateFormatSymbols::DtContextType context,
                         icu::DateFormatSymbols::DtWidthType width)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    QStringList names;
    // Callers get an empty list if ICU has no symbols to give.
    if (U_FAILURE(status))
        return names;
    int32_t count = 0;
    const icu::UnicodeString *days = symbols.getWeekdays(count, context, width);
    // ICU's list starts with an empty entry, then Sunday … Saturday.
    for (int32_t i = 1; i < count && i <= 7; ++i)
        names.append(fromIcu(days[i]));
    return names;
}

template <typename T>
QList<T> rotated(const QList<T> &sundayFirst, int firstWeekday)
{
    // An empty or incomplete list is returned unchanged, as the indexing below needs exactly seven
    // entries.
    if (sundayFirst.size() != 7)
        return sundayFirst;
    QList<T> out;
    // With Monday first (2) the indices run 1, 2, … 6, 0, which puts Sunday last.
    for (int i = 0; i < 7; ++i)
        out.append(sundayFirst[(firstWeekday - 1 + i) % 7]);
    return out;
}

}  // namespace

QStringList AppCalendar::weekdaySymbols() const
{
    return weekdayNames(impl_->locale, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
}

QStringList AppCalendar::veryShortStandaloneWeekdaySymbols() const
{
    return weekdayNames(impl_->locale, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::NARROW);
}

QList<QPair<int, QString>> AppCalendar::orderedWeekdays() const
{
    const QStringList names = weekdaySymbols();
    QList<QPair<int, QString>> pairs;
    // Numbers are attached before rotating, so each name keeps its own: a Monday-first week starts
    // with 2 and ends with 1.
    for (int i = 0; i < names.size(); ++i)
        pairs.append({i + 1, names[i]});
    return rotated(pairs, firstWeekday());
}

QStringList AppCalendar::selectedWeekdaySymbols(const QList<int> &weekdays) const
{
    QStringList names;
    // The result follows the locale's week and not the order of the argument: {1, 2} in a
    // Monday-first week gives Monday, then Sunday. Duplicates and unknown numbers add nothing.
    for (const auto &[number, name] : orderedWeekdays()) {
        if (weekdays.contains(number))
            names.append(name);
    }
    return names;
}

QStringList AppCalendar::orderedVeryShortWeekdaySymbols() const
{
    // Narrow names can repeat, as with the two T's in English, so only the position identifies a
    // day.
    return rotated(veryShortStandaloneWeekdaySymbols(), firstWeekday());
}

// Affects later calls of current(); existing calendars keep the zone they were built with. Passing
// nullopt returns to the system's zone.
void AppCalendar::setTimeZoneOverride(const std::optional<QString> &timeZoneId)
{
    std::lock_guard lock(overridesMutex());
    zoneOverride() = timeZoneId;
}

void AppCalendar::setLocaleOverride(const std::optional<QString> &localeId)
{
    std::lock_guard lock(overridesMutex());
    localeOverrideValue() = localeId;
}

std::optional<QString> AppCalendar::timeZoneOverride()
{
    std::lock_guard lock(overridesMutex());
    return zoneOverride();
}

std::optional<QString> AppCalendar::localeOverride()
{
    std::lock_guard lock(overridesMutex());
    return localeOverrideValue();
}

QString AppCalendar::systemTimeZoneId()
{
    return zoneFromEnvironment();
}

QString AppCalendar::systemLocaleId()
{
    return localeFromEnvironment();
}

// Saves both overrides before replacing them, so scopes can be nested as long as they end in
// reverse order. The settings are process-wide and reach other threads too.
ScopedCalendarSettings::ScopedCalendarSettings(const QString &timeZoneId, const QString &localeId)
    : previousZone_(AppCalendar::timeZoneOverride()), previousLocale_(AppCalendar::localeOverride())
{
    AppCalendar::setTimeZoneOverride(timeZoneId);
    AppCalendar::setLocaleOverride(localeId);
}

ScopedCalendarSettings::~ScopedCalendarSettings()
{
    // A saved nullopt removes the override again instead of fixing the system value of that
    // moment.
    AppCalendar::setTimeZoneOverride(previousZone_);
    AppCalendar::setLocaleOverride(previousLocale_);
}
