#include "ui/taskrow/CheckCellViewModel.h"

#include "platform/dispatch/Clock.h"
#include "platform/foundation/Strings.h"
#include "store/dates/AppCalendar.h"
#include "store/dates/DateFunctions.h"
#include "store/model/List.h"
#include "store/dates/RepeatPeriod.h"
#include "store/model/Task.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace {

QString fromIcu(const icu::UnicodeString &s)
{
    return QString(reinterpret_cast<const QChar *>(s.getBuffer()), s.length());
}

// Medium date and short time in the calendar's locale and zone.
QString mediumDateShortTime(foundation::Date date, const AppCalendar &calendar)
{
    const icu::Locale locale = icu::Locale::createCanonical(calendar.localeId().toUtf8().constData());
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, locale));
    if (!format)
        return displayText(date, calendar);
    const QString zone = calendar.timeZoneId();
    format->adoptTimeZone(icu::TimeZone::createTimeZone(
        icu::UnicodeString(reinterpret_cast<const UChar *>(zone.utf16()), int32_t(zone.size()))));
    icu::UnicodeString text;
    format->format(date.icuDate(), text);
    return fromIcu(text);
}

bool hasPendingReminder(const Task &task, foundation::Date now)
{
    if (task.isDone())
        return false;
    const auto at = task.localNotificationDate();
    return at && *at > now;
}

}  // namespace

CheckCellViewModel::CheckCellViewModel(const Task &task, bool showListNameArg, bool showDate,
                                       std::optional<bool> showOverdueArg)
{
    const foundation::Date now = dispatch::now();
    const AppCalendar calendar = AppCalendar::current();
    const std::shared_ptr<List> list = task.list();

    isChecked = task.isDone();
    title = task.name().value_or(QString());

    if (list && list->name())
        listName = *list->name();
    else
        listName = foundation::localized(QStringLiteral("kInbox"));
    if (list)
        listColor = list->color();

    if (const auto due = task.reminderDate()) {
        const bool isToday = calendar.isDateInToday(*due);
        QString text;
        if (task.repeatsHourly())
            text = isToday ? calendar.formatTemplate(*due, QStringLiteral("hh:mm")) : mediumDateShortTime(*due, calendar);
        else
            text = displayText(*due, calendar);
        isExpired = !isToday && *due < now;
        if (showDate)
            date = text;
    }

    const auto period = task.repeatPeriod();
    showRepeat = period.has_value() && *period != rawValue(RepeatPeriod::never);
    showOverdue = showOverdueArg ? *showOverdueArg : (list ? list->showOverdueTasks() : true);
    isLocalNotificationOn = hasPendingReminder(task, now);
    const auto note = task.note();
    isNotesExist = note.has_value() && !note->isEmpty();
    showListName = showListNameArg;
    priority = priorityTypeFromRawValue(task.priority()).value_or(PriorityType::none);
}
