#pragma once

#include "store/services/ILocalNotificationsService.h"

#include <memory>

// What the common area's services are built from.
class CommonDependencies {
public:
    virtual ~CommonDependencies() = default;
    virtual std::shared_ptr<ILocalNotificationsService> localNotificationsService() = 0;
};
