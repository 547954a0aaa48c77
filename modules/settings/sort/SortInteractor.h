/*
 * Sits between the sort screen and what a choice touches: the shared state, the list settings
 * service, the presenter that draws the result and the tracking service. The screen calls in with
 * row numbers, so their meaning depends on how the presenter orders its sections.
 */
#pragma once

#include "modules/settings/sort/ISortInteractor.h"
#include "modules/settings/sort/ISortPresenter.h"
#include "modules/settings/sort/SortState.h"
#include "shell/core/tracking/ISortTrackingService.h"
#include "store/services/IListSettingsService.h"

#include <memory>

// Writes each choice at once and shows it.
class SortInteractor final : public ISortInteractor {
public:
    SortInteractor(std::shared_ptr<SortState> state, std::shared_ptr<ISortPresenter> presenter,
                   std::shared_ptr<IListSettingsService> listSettingsService, std::shared_ptr<ISortTrackingService> tracking)
        : state(std::move(state)), presenter(std::move(presenter)), listSettingsService(std::move(listSettingsService)),
          sortTrackingService(std::move(tracking)) {}

    void loadData() override;
    // The row counts within the type section, in the order of the sortTypes handed to the
    // presenter.
    void selectSortType(int row) override;
    // Row 0 is the ascending direction and row 1 the descending one, the order in which
    // SortPresenter::makeGroups adds them.
    void selectOrder(int row) override;
    void trackScreenShown(const QString &screenClass) override { sortTrackingService->trackScreenShown(screenClass); }

    // The event's name for a type: "manual", "dueDate", "creationDate", "title", "priority".
    static QString eventName(SortType type);

    std::shared_ptr<SortState> state;
    std::shared_ptr<ISortPresenter> presenter;
    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<ISortTrackingService> sortTrackingService;
};
