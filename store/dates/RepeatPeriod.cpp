#include "store/dates/RepeatPeriod.h"

#include "store/dates/FrequencyPeriod.h"

bool repeatsHourly(const std::optional<RepeatRuleModel> &rule, const std::optional<QString> &repeatPeriod)
{
    if (rule && rule->frequency == rawValue(FrequencyPeriod::hourly))
        return true;
    return repeatPeriod == rawValue(RepeatPeriod::hourly);
}

QString rawValue(RepeatPeriod p)
{
    switch (p) {
    case RepeatPeriod::never: return QStringLiteral("kNever");
    case RepeatPeriod::hourly: return QStringLiteral("kHourly");
    case RepeatPeriod::daily: return QStringLiteral("kDaily");
    case RepeatPeriod::weekly: return QStringLiteral("kWeekly");
    case RepeatPeriod::fortnightly: return QStringLiteral("kFortnightly");
    case RepeatPeriod::monthly: return QStringLiteral("kMonthly");
    case RepeatPeriod::every3months: return QStringLiteral("kEvery3months");
    case RepeatPeriod::every6months: return QStringLiteral("kEvery6months");
    case RepeatPeriod::yearly: return QStringLiteral("kYearly");
    case RepeatPeriod::custom: return QStringLiteral("kRepeatCustom");
    }
    return {};
}

const std::array<RepeatPeriod, 10> &allRepeatPeriods()
{
    static constexpr std::array<RepeatPeriod, 10> all{
        RepeatPeriod::never,   RepeatPeriod::hourly,       RepeatPeriod::daily,        RepeatPeriod::weekly,
        RepeatPeriod::fortnightly, RepeatPeriod::monthly,  RepeatPeriod::every3months, RepeatPeriod::every6months,
        RepeatPeriod::yearly,  RepeatPeriod::custom,
    };
    return all;
}

std::optional<RepeatPeriod> repeatPeriodFromRawValue(const QString &raw)
{
    for (const RepeatPeriod p : allRepeatPeriods()) {
        if (raw == rawValue(p))
            return p;
    }
    return std::nullopt;
}

std::optional<RepeatPeriod> repeatPeriodFromRawValue(const std::optional<QString> &raw)
{
    return raw ? repeatPeriodFromRawValue(*raw) : std::nullopt;
}

QStringList repeatPeriodAllKeys()
{
    QStringList keys;
    for (const RepeatPeriod p : allRepeatPeriods())
        keys.append(rawValue(p));
    return keys;
}

std::optional<foundation::Date> nextDate(RepeatPeriod period, foundation::Date date,
                                         const std::optional<RepeatRuleModel> &rule, const AppCalendar &calendar)
{
    switch (period) {
    case RepeatPeriod::never: return std::nullopt;
    case RepeatPeriod::hourly: return calendar.adding(CalendarUnit::hour, 1, date);
    case RepeatPeriod::daily: return calendar.adding(CalendarUnit::day, 1, date);
    case RepeatPeriod::weekly: return calendar.adding(CalendarUnit::week, 1, date);
    case RepeatPeriod::fortnightly: return calendar.adding(CalendarUnit::week, 2, date);
    case RepeatPeriod::monthly: return calendar.adding(CalendarUnit::month, 1, date);
    case RepeatPeriod::every3months: return calendar.adding(CalendarUnit::month, 3, date);
    case RepeatPeriod::every6months: return calendar.adding(CalendarUnit::month, 6, date);
    case RepeatPeriod::yearly: return calendar.adding(CalendarUnit::year, 1, date);
    case RepeatPeriod::custom: return rule ? rule->nextDate(date, calendar) : std::nullopt;
    }
    return std::nullopt;
}
