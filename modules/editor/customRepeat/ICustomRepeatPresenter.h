#pragma once

#include "modules/editor/customRepeat/CustomRepeatDTO.h"

class ICustomRepeatPresenter {
public:
    virtual ~ICustomRepeatPresenter() = default;
    virtual void presentLoadData(const CustomRepeatDTO::LoadData::Response &response) = 0;
    virtual void presentLoadFrequency(const CustomRepeatDTO::LoadFrequency::Response &response) = 0;
    virtual void presentLoadInterval(const CustomRepeatDTO::LoadInterval::Response &response) = 0;
    virtual void presentUpdate(FrequencyPeriod frequency, std::int64_t interval, const std::optional<QList<int>> &weekdays) = 0;
    virtual void presentCollapseFrequencyPicker(const CustomRepeatGroups &groups) = 0;
    virtual void presentCollapseIntervalPicker(const CustomRepeatGroups &groups) = 0;
};
