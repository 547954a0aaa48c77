/*
 * Display side of the reminder picker, given the date, switch position and tint in one call.
 */
#pragma once

#include "modules/editor/localNotificationsPreview/LocalNotificationsPreviewDTO.h"

class ILocalNotificationsPreviewViewController {
public:
    virtual ~ILocalNotificationsPreviewViewController() = default;
    virtual void displayLoadData(const LocalNotificationsPreviewDTO::LoadData::ViewModel &viewModel) = 0;
};
