#pragma once

#include "modules/settings/newList/INewListInteractor.h"
#include "modules/settings/newList/INewListPresenter.h"
#include "shell/core/tracking/INewListTrackingService.h"
#include "store/services/IListService.h"

#include <memory>

// Creates the list in the background and reports back on the main queue.
class NewListInteractor final : public INewListInteractor {
public:
    NewListInteractor(std::shared_ptr<INewListPresenter> presenter, std::shared_ptr<IListService> listService,
                      std::shared_ptr<INewListTrackingService> tracking)
        : presenter(std::move(presenter)), listService(std::move(listService)), newListTrackingService(std::move(tracking)) {}

    // The name is stored exactly as given. Only a list that was saved is counted and logged.
    void createList(const QString &name) override;
    void trackScreenShown(const QString &screenClass) override { newListTrackingService->trackScreenShown(screenClass); }

    std::shared_ptr<INewListPresenter> presenter;
    std::shared_ptr<IListService> listService;
    std::shared_ptr<INewListTrackingService> newListTrackingService;
};
