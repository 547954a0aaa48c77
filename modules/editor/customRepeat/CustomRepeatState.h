#pragma once

#include "platform/foundation/Date.h"
#include "store/dates/FrequencyPeriod.h"
#include "store/dates/RepeatRuleModel.h"

#include <QList>

#include <optional>

// The rule being edited.
class CustomRepeatState {
public:
    static constexpr std::int64_t maximumInterval = 999;

    CustomRepeatState(FrequencyPeriod frequency, std::int64_t interval, QList<int> weekdays,
                      std::optional<foundation::Date> reminderDate)
        : selectedFrequencyPeriod(frequency), selectedIntervalPeriod(interval), selectedWeekdays(std::move(weekdays)),
          reminderDate(std::move(reminderDate))
    {
    }
    // The state to open on. The interval is kept as it is, also outside the wheel's 1…999, until
    // the user picks another; weekdays are kept once each within 1…7, so that no tap can leave
    // a weekly rule without a day. Missing weekdays are the due date's (today's without one).
    static CustomRepeatState from(const std::optional<RepeatRuleModel> &rule, const std::optional<foundation::Date> &reminderDate);

    FrequencyPeriod selectedFrequencyPeriod;
    std::int64_t selectedIntervalPeriod;
    QList<int> selectedWeekdays;   // in the order of toggling
    std::optional<foundation::Date> reminderDate;
};
