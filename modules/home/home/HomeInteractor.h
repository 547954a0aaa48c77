#pragma once

#include "modules/home/home/IHomeInteractor.h"
#include "modules/home/home/IHomePresenter.h"
#include "modules/home/home/IHomeState.h"
#include "shell/core/IStateRestorationService.h"
#include "shell/core/tracking/IHomeTrackingService.h"
#include "store/services/IListService.h"
#include "store/services/IListSettingsService.h"
#include "store/services/ITasksService.h"
#include "store/services/IUserService.h"
#include "store/model/ListSettingsType.h"

#include <atomic>
#include <memory>

class HomeInteractor : public IHomeInteractor {
public:
    HomeInteractor(std::shared_ptr<IHomeState> state, std::shared_ptr<IHomePresenter> presenter,
                   std::shared_ptr<IListService> listService, std::shared_ptr<IListSettingsService> listSettingsService,
                   std::shared_ptr<ITasksService> tasksService,
                   std::shared_ptr<IStateRestorationService> stateRestorationService,
                   std::shared_ptr<IHomeTrackingService> trackingService, std::shared_ptr<IUserService> userService);

    void trackScreenShown(const QString &screenClass) override;
    void loadData() override;
    void loadDate() override;
    // The templates of the date and the weekday loadDate() shows.
    static QString dateTemplate() { return QStringLiteral("d MMMM"); }
    static QString weekdayTemplate() { return QStringLiteral("EEEE"); }
    void openCalendar() override;
    void clearRestoredState() override;
    void reorderLists(const std::vector<std::shared_ptr<List>> &lists) override;

    std::shared_ptr<IHomeState> state;
    std::shared_ptr<IHomePresenter> presenter;
    std::shared_ptr<IListService> listService;
    std::shared_ptr<IListSettingsService> listSettingsService;
    std::shared_ptr<ITasksService> tasksService;
    std::shared_ptr<IStateRestorationService> stateRestorationService;
    std::shared_ptr<IHomeTrackingService> trackingService;
    std::shared_ptr<IUserService> userService;

private:
    struct Look {
        QString color;
        QString icon;
    };
    // The colour and icon of Today or Inbox; the defaults while its settings row is missing,
    // which then joins `missing`.
    Look builtInLook(ListSettingsType type, const QString &defaultIcon,
                     std::vector<IListSettingsService::MissingSettings> &missing);
    // Started and not waited for.
    void createMissingSettings(const std::vector<IListSettingsService::MissingSettings> &missing);
    std::int64_t count(bool today);

    // One creation in flight per built-in view: loads that come before its save must not add
    // a second row.
    std::shared_ptr<std::atomic_bool> creatingToday_ = std::make_shared<std::atomic_bool>(false);
    std::shared_ptr<std::atomic_bool> creatingInbox_ = std::make_shared<std::atomic_bool>(false);
};
