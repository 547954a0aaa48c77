#include "store/dates/DateFunctions.h"

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Strings.h"

using foundation::Date;

namespace {

bool sameYear(Date a, Date b, const AppCalendar &calendar)
{
    // The calendar's year of era as text ("yyyy"), not the week-based year ("YYYY"), which
    // differs around 1 January.
    const QString pattern = QStringLiteral("yyyy");
    return calendar.format(a, pattern) == calendar.format(b, pattern);
}

}  // namespace

QString analyticsDayName(Date date, const AppCalendar &calendar)
{
    if (calendar.isDateInYesterday(date))
        return QStringLiteral("Yesterday");
    if (calendar.isDateInToday(date))
        return QStringLiteral("Today");
    if (calendar.isDateInTomorrow(date))
        return QStringLiteral("Tomorrow");
    return QStringLiteral("Other");
}

std::int64_t daysBetween(Date from, Date to, const AppCalendar &calendar)
{
    return calendar.daysBetween(from, to);
}

std::optional<Date> addingMonths(Date date, std::int64_t months, const AppCalendar &calendar)
{
    return calendar.adding(CalendarUnit::month, months, date);
}

std::optional<Date> endOfMonth(Date date, const AppCalendar &calendar)
{
    const auto nextMonth = calendar.adding(CalendarUnit::month, 1, date);
    if (!nextMonth)
        return std::nullopt;
    const auto first = calendar.startOfMonth(*nextMonth);
    if (!first)
        return std::nullopt;
    return first->addingTimeInterval(-1);
}

QString displayText(Date date, const AppCalendar &calendar)
{
    if (calendar.isDateInYesterday(date))
        return foundation::localized(QStringLiteral("kYesterday")).toLower();
    if (calendar.isDateInToday(date))
        return foundation::localized(QStringLiteral("kToday")).toLower();
    if (calendar.isDateInTomorrow(date))
        return foundation::localized(QStringLiteral("kTomorrow")).toLower();
    const bool thisYear = sameYear(dispatch::now(), date, calendar);
    return calendar.formatTemplate(date, thisYear ? QStringLiteral("d MMM") : QStringLiteral("d MMM yy"));
}

std::optional<QString> formattedReminderDate(const std::optional<Date> &reminderDate, const AppCalendar &calendar)
{
    if (!reminderDate)
        return std::nullopt;
    return calendar.format(*reminderDate, QStringLiteral("EEE, MMM d"));
}

std::optional<QString> formattedShortReminderDate(const std::optional<Date> &reminderDate,
                                                  const AppCalendar &calendar)
{
    if (!reminderDate)
        return std::nullopt;
    const bool thisYear = sameYear(dispatch::now(), *reminderDate, calendar);
    return calendar.format(*reminderDate, thisYear ? QStringLiteral("d.M") : QStringLiteral("d.M.yy"));
}
