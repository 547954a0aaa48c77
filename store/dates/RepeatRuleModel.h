#pragma once

#include "platform/foundation/Date.h"
#include "store/dates/AppCalendar.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// A custom repeat rule in memory: a unit (`FrequencyPeriod` raw value), a count of units
// between occurrences and, for weekly rules, weekday numbers (1 = Sunday … 7 = Saturday).
// Absent weekdays and an empty list are different states.
struct RepeatRuleModel {
    std::int64_t frequency = 0;
    std::int64_t interval = 1;
    std::optional<QList<int>> weekdays;

    // The rule of a stored record (`frequency`, `interval`, `weekdaysStr`), checked as stored
    // data must be: see validated().
    static RepeatRuleModel fromStored(std::int64_t frequency, std::int64_t interval,
                                      const std::optional<QString> &weekdaysStr);
    // The stored weekday text read as it stands: pieces between "," that are whole decimal
    // numbers (optional sign), in text order; other pieces are skipped. "" gives an empty list.
    static std::optional<QList<int>> parseWeekdays(const std::optional<QString> &weekdaysStr);

    // The custom rule equal to a preset key, when `interval` is absent or the preset's own.
    static std::optional<RepeatRuleModel> fromPresetKey(const QString &key, std::optional<std::int64_t> interval,
                                                        const std::optional<QList<int>> &weekdays);
    // The preset key this rule equals, if any. A weekly rule matches a preset when it has no
    // weekdays or exactly the weekday of `dueDate` (of now, when there is no due date).
    std::optional<QString> presetKey(std::optional<foundation::Date> dueDate = std::nullopt,
                                     const AppCalendar &calendar = AppCalendar::current()) const;

    // The text the store keeps: the weekdays ascending, joined by ","; absent without weekdays.
    std::optional<QString> weekdaysStr() const;

    // A rule safe to compute with: interval at least 1 (a smaller one becomes 1); weekdays
    // within 1…7, each once, ascending (others dropped). Absent weekdays stay absent.
    RepeatRuleModel validated() const;
    bool isValid() const { return validated() == *this; }

    // The occurrence after `date` by this rule; nothing for an unknown frequency or a weekly
    // rule without weekdays.
    std::optional<foundation::Date> nextDate(foundation::Date date,
                                             const AppCalendar &calendar = AppCalendar::current()) const;

    friend bool operator==(const RepeatRuleModel &, const RepeatRuleModel &) = default;
};
