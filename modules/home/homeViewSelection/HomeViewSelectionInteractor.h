/*
 * Declares the step between the panel and the stored layout. Its methods return nothing: the rows
 * reach the screen through the presenter, within the same call.
 */
#pragma once

#include "modules/home/homeViewSelection/IHomeViewSelectionInteractor.h"
#include "modules/home/homeViewSelection/IHomeViewSelectionPresenter.h"
#include "shell/core/tracking/IHomeViewSelectionTrackingService.h"
#include "store/services/IUserService.h"

#include <memory>

// Reads and stores the home layout ("homeViewType").
class HomeViewSelectionInteractor final : public IHomeViewSelectionInteractor {
public:
    HomeViewSelectionInteractor(std::shared_ptr<IHomeViewSelectionPresenter> presenter,
                                std::shared_ptr<IHomeViewSelectionTrackingService> tracking, std::shared_ptr<IUserService> userService)
        : presenter(std::move(presenter)), homeViewSelectionTrackingService(std::move(tracking)), userService(std::move(userService)) {}

    // Asks the service on each call and keeps nothing itself, so it can be called again to show
    // the layouts afresh.
    void loadData() override;
    // A row past the layouts does nothing.
    void selectViewType(int row) override;
    void trackScreenShown(const QString &screenClass) override { homeViewSelectionTrackingService->trackScreenShown(screenClass); }

    std::shared_ptr<IHomeViewSelectionPresenter> presenter;
    std::shared_ptr<IHomeViewSelectionTrackingService> homeViewSelectionTrackingService;
    // Used for reading only; selectViewType writes the choice to the user defaults itself.
    std::shared_ptr<IUserService> userService;
};
