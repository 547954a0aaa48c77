/*
 * Declares the logic behind the repeat picker, which works on a state object shared by pointer and
 * answers through the presenter instead of return values.
 */
#pragma once

#include "modules/editor/repeatPreview/IRepeatPreviewInteractor.h"
#include "modules/editor/repeatPreview/IRepeatPreviewPresenter.h"
#include "modules/editor/repeatPreview/RepeatPreviewState.h"
#include "shell/core/tracking/IRepeatPreviewTrackingService.h"

#include <memory>

/* The state and the presenter are used without a null check and must be set before the first call. */
class RepeatPreviewInteractor final : public IRepeatPreviewInteractor {
public:
    RepeatPreviewInteractor(std::shared_ptr<RepeatPreviewState> state, std::shared_ptr<IRepeatPreviewPresenter> presenter,
                            std::shared_ptr<IRepeatPreviewTrackingService> repeatPreviewTrackingService)
        : state(std::move(state)), presenter(std::move(presenter)),
          repeatPreviewTrackingService(std::move(repeatPreviewTrackingService))
    {
    }
    void loadData() override;
    void trackScreenShown(const QString &screenClass) override;
    /* The row is an index into repeatPeriodAllKeys(); one outside that list is a fatal error. */
    void selectPeriod(int row) override;
    void selectCustomPeriod(const RepeatRuleModel &rule) override;
    void updateReminderDate(const RepeatPreviewDTO::UpdateReminderDate::Request &request) override;
    void prepareOpenCustomPeriod() override;

    std::shared_ptr<RepeatPreviewState> state;
    std::shared_ptr<IRepeatPreviewPresenter> presenter;
    /* May be null, in which case screen views are not tracked. */
    std::shared_ptr<IRepeatPreviewTrackingService> repeatPreviewTrackingService;
};
