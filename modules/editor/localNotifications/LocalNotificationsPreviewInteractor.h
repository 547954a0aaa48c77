/*
 * Declares the logic of the reminder picker. The screen calls loadData and trackScreenShown;
 * neither returns a value, and loaded data is meant to leave through the presenter. The object
 * shares ownership of its state, presenter and services, which are passed in at construction.
 */
#pragma once

#include "modules/editor/localNotifications/ILocalNotificationsPreviewInteractor.h"
#include "modules/editor/localNotifications/ILocalNotificationsPreviewPresenter.h"
#include "modules/editor/localNotifications/LocalNotificationsPreviewState.h"
#include "shell/core/tracking/ILocalNotificationsPreviewTrackingService.h"
#include "store/IListService.h"

#include <memory>

class LocalNotificationsPreviewInteractor final : public ILocalNotificationsPreviewInteractor {
public:
    /* The initializers move from parameters that mostly share the members' names; code added to
       the body would see those emptied parameters, not the members. */
    LocalNotificationsPreviewInteractor(std::shared_ptr<LocalNotificationsPreviewState> state,
                                        std::shared_ptr<ILocalNotificationsPreviewPresenter> presenter,
                                        std::shared_ptr<IListService> listService,
                                        std::shared_ptr<ILocalNotificationsPreviewTrackingService> trackingService)
        : state(std::move(state)), presenter(std::move(presenter)), listService(std::move(listService)),
          localNotificationsPreviewTrackingService(std::move(trackingService))
    {
    }
    void loadData() override;
    void trackScreenShown(const QString &screenClass) override
    {
        /* A null tracking service turns this into a no-op, so the sheet works without tracking. */
        if (localNotificationsPreviewTrackingService)
            localNotificationsPreviewTrackingService->trackScreenShown(screenClass);
    }

    std::shared_ptr<LocalNotificationsPreviewState> state;
    /* The presenter must not own this interactor in turn, or neither would be freed. */
    std::shared_ptr<ILocalNotificationsPreviewPresenter> presenter;
    std::shared_ptr<IListService> listService;
    std::shared_ptr<ILocalNotificationsPreviewTrackingService> localNotificationsPreviewTrackingService;
};
