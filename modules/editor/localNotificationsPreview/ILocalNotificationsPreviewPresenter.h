/*
 * Receives the reminder date and list colour from the interactor and prepares them for display.
 */
#pragma once

#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewDTO.h"

class ILocalNotificationsPreviewPresenter {
public:
    virtual ~ILocalNotificationsPreviewPresenter() = default;
    virtual void presentLoadData(const LocalNotificationsPreviewDTO::LoadData::Response &response) = 0;
};
