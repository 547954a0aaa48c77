#pragma once

#include "modules/editor/customRepeat/CustomRepeatDTO.h"

class ICustomRepeatInteractor {
public:
    virtual ~ICustomRepeatInteractor() = default;
    virtual void loadData() = 0;
    virtual void loadFrequency() = 0;
    virtual void loadInterval() = 0;
    virtual void selectFrequency(int row) = 0;
    virtual void selectInterval(int row) = 0;
    virtual void toggleWeekday(int weekday) = 0;
    virtual void collapseFrequencyPicker(const CustomRepeatGroups &groups) = 0;
    virtual void collapseIntervalPicker(const CustomRepeatGroups &groups) = 0;
};
