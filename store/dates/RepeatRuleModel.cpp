#include "store/dates/RepeatRuleModel.h"

#include "platform/dispatch/Clock.h"
#include "store/dates/FrequencyPeriod.h"

#include <QStringList>

#include <algorithm>

using foundation::Date;

RepeatRuleModel RepeatRuleModel::fromStored(std::int64_t frequency, std::int64_t interval,
                                            const std::optional<QString> &weekdaysStr)
{
    return RepeatRuleModel{frequency, interval, parseWeekdays(weekdaysStr)}.validated();
}

std::optional<QList<int>> RepeatRuleModel::parseWeekdays(const std::optional<QString> &weekdaysStr)
{
    if (!weekdaysStr)
        return std::nullopt;
    QList<int> days;
    for (const QString &piece : weekdaysStr->split(QLatin1Char(','))) {
        if (piece.isEmpty())
            continue;
        int start = (piece[0] == QLatin1Char('+') || piece[0] == QLatin1Char('-')) ? 1 : 0;
        if (start == piece.size())
            continue;
        bool digits = true;
        for (int i = start; i < piece.size() && digits; ++i)
            digits = piece[i] >= QLatin1Char('0') && piece[i] <= QLatin1Char('9');
        if (!digits)
            continue;
        bool ok = false;
        const int value = piece.toInt(&ok);
        if (ok)
            days.append(value);
    }
    return days;
}

std::optional<RepeatRuleModel> RepeatRuleModel::fromPresetKey(const QString &key, std::optional<std::int64_t> interval,
                                                              const std::optional<QList<int>> &weekdays)
{
    struct Preset {
        const char *key;
        FrequencyPeriod frequency;
        std::int64_t interval;
        bool keepsWeekdays;
    };
    static constexpr Preset presets[] = {
        {"kHourly", FrequencyPeriod::hourly, 1, false},      {"kDaily", FrequencyPeriod::daily, 1, false},
        {"kWeekly", FrequencyPeriod::weekly, 1, true},       {"kFortnightly", FrequencyPeriod::weekly, 2, true},
        {"kMonthly", FrequencyPeriod::monthly, 1, false},    {"kEvery3months", FrequencyPeriod::monthly, 3, false},
        {"kEvery6months", FrequencyPeriod::monthly, 6, false}, {"kYearly", FrequencyPeriod::yearly, 1, false},
    };
    for (const Preset &p : presets) {
        if (key != QLatin1String(p.key))
            continue;
        if (interval && *interval != p.interval)
            return std::nullopt;
        return RepeatRuleModel{rawValue(p.frequency), p.interval,
                               p.keepsWeekdays ? weekdays : std::optional<QList<int>>{}};
    }
    return std::nullopt;
}

std::optional<QString> RepeatRuleModel::presetKey(std::optional<Date> dueDate, const AppCalendar &calendar) const
{
    switch (frequency) {
    case rawValue(FrequencyPeriod::hourly):
        if (interval == 1)
            return QStringLiteral("kHourly");
        break;
    case rawValue(FrequencyPeriod::daily):
        if (interval == 1)
            return QStringLiteral("kDaily");
        break;
    case rawValue(FrequencyPeriod::weekly): {
        bool onPresetDay = !weekdays;
        if (weekdays && weekdays->size() == 1)
            onPresetDay = weekdays->front() == calendar.weekday(dueDate ? *dueDate : dispatch::now());
        if (!onPresetDay)
            break;
        if (interval == 1)
            return QStringLiteral("kWeekly");
        if (interval == 2)
            return QStringLiteral("kFortnightly");
        break;
    }
    case rawValue(FrequencyPeriod::monthly):
        if (interval == 1)
            return QStringLiteral("kMonthly");
        if (interval == 3)
            return QStringLiteral("kEvery3months");
        if (interval == 6)
            return QStringLiteral("kEvery6months");
        break;
    case rawValue(FrequencyPeriod::yearly):
        if (interval == 1)
            return QStringLiteral("kYearly");
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<QString> RepeatRuleModel::weekdaysStr() const
{
    if (!weekdays)
        return std::nullopt;
    QList<int> sorted = *weekdays;
    std::sort(sorted.begin(), sorted.end());
    QStringList pieces;
    for (int d : sorted)
        pieces.append(QString::number(d));
    return pieces.join(QLatin1Char(','));
}

RepeatRuleModel RepeatRuleModel::validated() const
{
    RepeatRuleModel rule = *this;
    if (rule.interval < 1)
        rule.interval = 1;
    if (rule.weekdays) {
        QList<int> clean;
        for (int d : *rule.weekdays) {
            if (d >= 1 && d <= 7 && !clean.contains(d))
                clean.append(d);
        }
        // The weekly step picks the first listed day after the current one, so the list
        // must be ascending.
        std::sort(clean.begin(), clean.end());
        rule.weekdays = clean;
    }
    return rule;
}

std::optional<Date> RepeatRuleModel::nextDate(Date date, const AppCalendar &calendar) const
{
    const auto unit = frequencyPeriodFromRawValue(frequency);
    if (!unit)
        return std::nullopt;
    switch (*unit) {
    case FrequencyPeriod::hourly: return calendar.adding(CalendarUnit::hour, interval, date);
    case FrequencyPeriod::daily: return calendar.adding(CalendarUnit::day, interval, date);
    case FrequencyPeriod::monthly: return calendar.adding(CalendarUnit::month, interval, date);
    case FrequencyPeriod::yearly: return calendar.adding(CalendarUnit::year, interval, date);
    case FrequencyPeriod::weekly: break;
    }

    if (!weekdays || weekdays->isEmpty())
        return std::nullopt;
    // Weekday numbers are compared as 1 = Sunday … 7 = Saturday whatever the locale's
    // first weekday; the list is taken in its own (stored, ascending) order.
    const int current = calendar.weekday(date);
    int target = weekdays->front();
    std::int64_t extraWeeks = 0;
    const auto later = std::find_if(weekdays->begin(), weekdays->end(), [&](int d) { return d > current; });
    if (later != weekdays->end()) {
        target = *later;
    } else {
        extraWeeks = std::max<std::int64_t>(interval - 1, 0);
    }
    const auto dayStart = calendar.nextStartOfWeekday(date, target);
    if (!dayStart)
        return std::nullopt;
    if (extraWeeks == 0)
        return dayStart;
    const auto moved = calendar.adding(CalendarUnit::week, extraWeeks, *dayStart);
    if (!moved)
        return std::nullopt;
    // A weekly rule lands on the start of a day. Where a midnight is skipped the found day
    // starts at 01:00; adding weeks to that would keep 01:00 on a day that has a midnight,
    // so the result is taken back to the start of the day it falls on.
    return calendar.startOfDay(*moved);
}
