#pragma once

#include "modules/settings/listSettings/IListSettingsInteractor.h"
#include "modules/settings/listSettings/IListSettingsPresenter.h"
#include "modules/settings/listSettings/ListSettingsState.h"
#include "shell/core/tracking/IListSettingsTrackingService.h"
#include "store/services/IListService.h"
#include "store/services/IListSettingsService.h"

#include <memory>

class ListSettingsInteractor final : public IListSettingsInteractor {
public:
    ListSettingsInteractor(std::shared_ptr<ListSettingsState> state, std::shared_ptr<IListSettingsPresenter> presenter,
                           std::shared_ptr<IListService> listService, std::shared_ptr<IListSettingsService> listSettingsService,
                           std::shared_ptr<IListSettingsTrackingService> tracking)
        : state(std::move(state)), presenter(std::move(presenter)), listService(std::move(listService)),
          listSettingsService(std::move(listSettingsService)), listSettingsTrackingService(std::move(tracking)) {}

    // Nothing is shown when the settings or the list cannot be found (gone meanwhile).
    void loadData() override;
    void trackScreenShown(const QString &screenClass) override { listSettingsTrackingService->trackScreenShown(screenClass); }
    void updateListName(const std::optional<QString> &text) override;
    void selectColor(const QString &color) override;
    void selectIcon(const QString &icon) override;
    void prepareOpenMore(const ListSettingsDTO::PrepareOpenMore::Request &request) override;
    void toggleCompletedTasks(bool shown) override;
    void toggleOverdueTasks(bool shown) override;
    void removeList() override;

    std::shared_ptr<ListSettingsState> state;
    std::shared_ptr<IListSettingsPresenter> presenter;
    std::shared_ptr<IListService> listService;
    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<IListSettingsTrackingService> listSettingsTrackingService;
};
