/*
 * Takes the repeat screen's requests: loading, tracking, choosing a listed period by row or a
 * custom one by rule, changing the reminder date and preparing to open the custom period.
 */
#pragma once

#include "modules/editor/repeatPreview/RepeatPreviewDTO.h"

class IRepeatPreviewInteractor {
public:
    virtual ~IRepeatPreviewInteractor() = default;
    virtual void loadData() = 0;
    virtual void trackScreenShown(const QString &screenClass) = 0;
    virtual void selectPeriod(int row) = 0;
    virtual void selectCustomPeriod(const RepeatRuleModel &rule) = 0;
    virtual void updateReminderDate(const RepeatPreviewDTO::UpdateReminderDate::Request &request) = 0;
    virtual void prepareOpenCustomPeriod() = 0;
};
