/*
 * Takes the interactor's answers, each as the Response type of its own request in
 * RepeatPreviewDTO. Closing is a separate call without data, so it can be asked for apart from any
 * answer.
 */
#pragma once

#include "modules/editor/repeatPreview/RepeatPreviewDTO.h"

class IRepeatPreviewPresenter {
public:
    virtual ~IRepeatPreviewPresenter() = default;
    virtual void presentLoadData(const RepeatPreviewDTO::LoadData::Response &response) = 0;
    virtual void presentSelectPeriod(const RepeatPreviewDTO::SelectPeriod::Response &response) = 0;
    virtual void presentSelectCustomPeriod(const RepeatPreviewDTO::SelectCustomPeriod::Response &response) = 0;
    virtual void presentUpdateReminderDate(const RepeatPreviewDTO::UpdateReminderDate::Response &response) = 0;
    virtual void presentPrepareOpenCustomPeriod(const RepeatPreviewDTO::PrepareOpenCustomPeriod::Response &response) = 0;
    virtual void presentClose() = 0;
};
