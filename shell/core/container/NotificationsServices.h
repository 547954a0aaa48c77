/*
 * Abstract getters for the local notifications service and the tracking of its preview.
 */
#pragma once

#include "shell/core/tracking/ILocalNotificationsPreviewTrackingService.h"
#include "store/services/ILocalNotificationsService.h"

#include <memory>

// The services of the notifications area.
class NotificationsServices {
public:
    virtual ~NotificationsServices() = default;
    // CommonDependencies declares this getter too, so the common area can be built from it.
    virtual std::shared_ptr<ILocalNotificationsService> localNotificationsService() = 0;
    virtual std::shared_ptr<ILocalNotificationsPreviewTrackingService> localNotificationsPreviewTrackingService() = 0;
};
