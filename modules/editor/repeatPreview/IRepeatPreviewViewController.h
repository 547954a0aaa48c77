/*
 * Receives what the repeat screen shows. Loading delivers the rows directly, while the later
 * answers come as the ViewModel type of their request.
 */
#pragma once

#include "modules/editor/repeatPreview/RepeatPreviewDTO.h"

class IRepeatPreviewViewController {
public:
    virtual ~IRepeatPreviewViewController() = default;
    /* The info is optional, so a caller can deliver rows without it. */
    virtual void displayLoadData(const std::vector<RepeatPreviewCellViewModel> &rows,
                                 const std::optional<InfoCellViewModel> &info) = 0;
    virtual void displaySelectPeriod(const RepeatPreviewDTO::SelectPeriod::ViewModel &viewModel) = 0;
    virtual void displaySelectCustomPeriod(const RepeatPreviewDTO::SelectCustomPeriod::ViewModel &viewModel) = 0;
    virtual void displayUpdateReminderDate(const RepeatPreviewDTO::UpdateReminderDate::ViewModel &viewModel) = 0;
    virtual void displayPrepareOpenCustomPeriod(const RepeatPreviewDTO::PrepareOpenCustomPeriod::ViewModel &viewModel) = 0;
    /* Carries no data; how long to wait is left to the view. */
    virtual void closeAfterDelay() = 0;
};
