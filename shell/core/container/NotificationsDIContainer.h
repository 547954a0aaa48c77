/*
 * Lets one object supply the store the notifications area needs, its two services and the keyed
 * container.
 */
#pragma once

#include "shell/core/container/DIContainable.h"
#include "shell/core/container/NotificationsDependencies.h"
#include "shell/core/container/NotificationsServices.h"

class NotificationsDIContainer : public virtual DIContainable, public NotificationsDependencies, public NotificationsServices {
public:
    ~NotificationsDIContainer() override = default;
};
