#include "modules/editor/customRepeat/CustomRepeatState.h"

#include "platform/dispatch/Clock.h"
#include "store/dates/AppCalendar.h"

CustomRepeatState CustomRepeatState::from(const std::optional<RepeatRuleModel> &rule,
                                          const std::optional<foundation::Date> &reminderDate)
{
    const QList<int> dueWeekday{AppCalendar::current().weekday(reminderDate.value_or(dispatch::now()))};
    const auto frequency = rule ? frequencyPeriodFromRawValue(rule->frequency) : std::nullopt;
    if (!frequency)
        return CustomRepeatState(FrequencyPeriod::daily, 1, dueWeekday, reminderDate);
    QList<int> weekdays;
    for (int w : rule->weekdays.value_or(QList<int>()))
        if (w >= 1 && w <= 7 && !weekdays.contains(w))
            weekdays << w;
    if (weekdays.isEmpty())
        weekdays = dueWeekday;
    return CustomRepeatState(*frequency, rule->interval, weekdays, reminderDate);
}
