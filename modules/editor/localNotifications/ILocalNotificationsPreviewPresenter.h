/*
 * Takes the interactor's load response for the reminder picker and prepares it for display.
 */
#pragma once

#include "modules/editor/localNotifications/LocalNotificationsPreviewDTO.h"

class ILocalNotificationsPreviewPresenter {
public:
    virtual ~ILocalNotificationsPreviewPresenter() = default;
    virtual void presentLoadData(const LocalNotificationsPreviewDTO::LoadData::Response &response) = 0;
};
