#pragma once

#include "platform/foundation/Date.h"
#include "store/dates/AppCalendar.h"

#include <QString>

#include <cstdint>
#include <optional>

// Date helpers on the user's current calendar; "now" is dispatch::now().

// "Yesterday", "Today", "Tomorrow" or "Other" (fixed English words for analytics).
QString analyticsDayName(foundation::Date date, const AppCalendar &calendar = AppCalendar::current());

// Whole calendar days from the day of `from` to the day of `to`; negative when `to` is earlier.
std::int64_t daysBetween(foundation::Date from, foundation::Date to,
                         const AppCalendar &calendar = AppCalendar::current());

// The date plus `months` calendar months (clamped to a shorter month's last day).
std::optional<foundation::Date> addingMonths(foundation::Date date, std::int64_t months,
                                             const AppCalendar &calendar = AppCalendar::current());

// 23:59:59 on the last day of the date's month: the first instant of the month after, less one second.
std::optional<foundation::Date> endOfMonth(foundation::Date date, const AppCalendar &calendar = AppCalendar::current());

// The short text of a due date: "yesterday", "today", "tomorrow" (localised, lower case), else
// day and month in the locale's order, with a two-digit year when it is not the current year.
QString displayText(foundation::Date date, const AppCalendar &calendar = AppCalendar::current());

// The due date as "EEE, MMM d" in the user's locale and time zone; absent without a date.
// Used as a section key, so it must be the same text for every instant of one day.
std::optional<QString> formattedReminderDate(const std::optional<foundation::Date> &reminderDate,
                                             const AppCalendar &calendar = AppCalendar::current());

// "d.M", or "d.M.yy" when the date's year is not the current one; absent without a date.
std::optional<QString> formattedShortReminderDate(const std::optional<foundation::Date> &reminderDate,
                                                  const AppCalendar &calendar = AppCalendar::current());
