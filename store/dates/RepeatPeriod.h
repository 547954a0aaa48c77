#pragma once

#include "platform/foundation/Date.h"
#include "store/dates/AppCalendar.h"
#include "store/dates/RepeatRuleModel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The repeat preset of a task. Its raw value is both the localisation key of its name and
// the text the store keeps in `repeatPeriod`.
enum class RepeatPeriod {
    never,
    hourly,
    daily,
    weekly,
    fortnightly,
    monthly,
    every3months,
    every6months,
    yearly,
    custom,
};

QString rawValue(RepeatPeriod p);
// Exact comparison with the ten raw values; anything else (or no text) gives nothing.
std::optional<RepeatPeriod> repeatPeriodFromRawValue(const QString &raw);
std::optional<RepeatPeriod> repeatPeriodFromRawValue(const std::optional<QString> &raw);
const std::array<RepeatPeriod, 10> &allRepeatPeriods();
// The ten raw values in case order, "kNever" … "kRepeatCustom" (the repeat picker's rows).
QStringList repeatPeriodAllKeys();

// Whether a due date is shown by its time of day: the rule repeats every hour, or the preset is
// "kHourly" (a rule of another unit does not overrule the preset). The one test for every screen.
bool repeatsHourly(const std::optional<RepeatRuleModel> &rule, const std::optional<QString> &repeatPeriod);

// The occurrence after `date`. `rule` matters only for `custom`; `never` gives nothing.
// Hours are elapsed time; days, weeks, months and years keep the local time of day, and
// months and years fall back to the last day of a shorter month. Each call steps from the
// value it is given, so a chain of calls keeps any fall-back (31 Jan → 28 Feb → 28 Mar), and
// a time moved out of a daylight-saving gap stays moved (02:30 → 03:30 → 03:30): the step
// cannot know the wall time the chain started from.
std::optional<foundation::Date> nextDate(RepeatPeriod period, foundation::Date date,
                                         const std::optional<RepeatRuleModel> &rule,
                                         const AppCalendar &calendar = AppCalendar::current());
