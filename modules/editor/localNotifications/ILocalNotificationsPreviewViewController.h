/*
 * Display side of the reminder picker, given a finished view model once the data has loaded.
 */
#pragma once

#include "modules/editor/localNotifications/LocalNotificationsPreviewDTO.h"

class ILocalNotificationsPreviewViewController {
public:
    virtual ~ILocalNotificationsPreviewViewController() = default;
    virtual void displayLoadData(const LocalNotificationsPreviewDTO::LoadData::ViewModel &viewModel) = 0;
};
