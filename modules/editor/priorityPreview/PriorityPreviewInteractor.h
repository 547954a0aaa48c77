/*
 * Supplies the picker with the full list of priorities and turns a tapped row into the priority at
 * that place. Both results go to the presenter, which fills the view.
 */
#pragma once

#include "modules/editor/priorityPreview/IPriorityPreviewInteractor.h"
#include "modules/editor/priorityPreview/IPriorityPreviewPresenter.h"
#include "modules/editor/priorityPreview/PriorityPreviewState.h"
#include "shell/core/tracking/IPriorityPreviewTrackingService.h"

#include <memory>

class PriorityPreviewInteractor final : public IPriorityPreviewInteractor {
public:
    PriorityPreviewInteractor(std::shared_ptr<PriorityPreviewState> state, std::shared_ptr<IPriorityPreviewPresenter> presenter,
                              std::shared_ptr<IPriorityPreviewTrackingService> priorityPreviewTrackingService)
        : state(std::move(state)), presenter(std::move(presenter)),
          priorityPreviewTrackingService(std::move(priorityPreviewTrackingService))
    {
    }
    void loadData() override { presenter->presentLoadData(allPriorityTypes(), state->selectedPriority); }
    void selectPriority(int row) override
    {
        const auto &all = allPriorityTypes();
        /* The row is an index into the four priorities: 0 to 3 are accepted, while -1 or 4 is
           ignored without telling the presenter. */
        if (row < 0 || row >= int(all.size()))
            return;
        /* The choice goes only to the presenter; the state keeps the priority the screen opened
           on, which is what loadData marks. */
        presenter->presentSelectPriority(all, all[size_t(row)]);
    }
    void trackScreenShown(const QString &screenClass) override
    {
        /* Tracking is optional: a null service is skipped. */
        if (priorityPreviewTrackingService)
            priorityPreviewTrackingService->trackScreenShown(screenClass);
    }

    std::shared_ptr<PriorityPreviewState> state;
    std::shared_ptr<IPriorityPreviewPresenter> presenter;
    std::shared_ptr<IPriorityPreviewTrackingService> priorityPreviewTrackingService;
};
