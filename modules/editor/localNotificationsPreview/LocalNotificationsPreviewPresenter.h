/*
 * Passes the loaded reminder to the view and derives the switch position from it: a date means on,
 * no date means off.
 */
#pragma once

#include "modules/editor/localNotificationsPreview/ILocalNotificationsPreviewPresenter.h"
#include "modules/editor/localNotificationsPreview/ILocalNotificationsPreviewViewController.h"

#include <memory>

class LocalNotificationsPreviewPresenter final : public ILocalNotificationsPreviewPresenter {
public:
    explicit LocalNotificationsPreviewPresenter(std::weak_ptr<ILocalNotificationsPreviewViewController> view)
        : view(std::move(view))
    {
    }
    void presentLoadData(const LocalNotificationsPreviewDTO::LoadData::Response &response) override
    {
        /* A view that has already gone is skipped, and the response is dropped. */
        if (auto v = view.lock())
            v->displayLoadData({response.localNotificationDate, response.localNotificationDate.has_value(),
                                response.switcherTintColor});
    }
    /* Weak, since the view controller owns this presenter by way of the interactor. */
    std::weak_ptr<ILocalNotificationsPreviewViewController> view;
};
