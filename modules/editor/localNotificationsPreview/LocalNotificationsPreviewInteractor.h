/*
 * Declares the logic of the reminder picker. loadData takes the date and list id from the state,
 * drops a date that is no longer ahead, looks up the list's colour and sends the result to the
 * presenter. Nothing is written back to the state, so a repeated load starts from the same input.
 */
#pragma once

#include "modules/editor/localNotificationsPreview/ILocalNotificationsPreviewInteractor.h"
#include "modules/editor/localNotificationsPreview/ILocalNotificationsPreviewPresenter.h"
#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewState.h"
#include "shell/core/tracking/ILocalNotificationsPreviewTrackingService.h"
#include "store/services/IListService.h"

#include <memory>

class LocalNotificationsPreviewInteractor final : public ILocalNotificationsPreviewInteractor {
public:
    /* Takes shared ownership of everything passed in. The presenter is used without a null check
       and so must be set. */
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
        /* Without a tracking service the call does nothing. */
        if (localNotificationsPreviewTrackingService)
            localNotificationsPreviewTrackingService->trackScreenShown(screenClass);
    }

    std::shared_ptr<LocalNotificationsPreviewState> state;
    std::shared_ptr<ILocalNotificationsPreviewPresenter> presenter;
    /* Used just for the switch's tint; with no service, list id or matching list the response
       carries no colour. */
    std::shared_ptr<IListService> listService;
    std::shared_ptr<ILocalNotificationsPreviewTrackingService> localNotificationsPreviewTrackingService;
};
