#pragma once

#include "modules/editor/customRepeat/CustomRepeatDTO.h"

class ICustomRepeatViewController {
public:
    virtual ~ICustomRepeatViewController() = default;
    virtual void displayGroups(const CustomRepeatGroups &groups, FrequencyPeriod frequency, std::int64_t interval,
                               const std::optional<QList<int>> &weekdays) = 0;
    virtual void displayUpdate(const CustomRepeatGroups &groups, FrequencyPeriod frequency, std::int64_t interval,
                               const std::optional<QList<int>> &weekdays) = 0;
    // A picker folded away: the rows change, the rule does not.
    virtual void displayCollapse(const CustomRepeatGroups &groups) = 0;
};
