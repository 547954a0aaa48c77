/*
 * Abstract getters for the list settings and user services.
 */
#pragma once

#include "store/services/IListSettingsService.h"
#include "store/services/IUserService.h"

#include <memory>

// The services of the settings area.
class SettingsServices {
public:
    virtual ~SettingsServices() = default;
    virtual std::shared_ptr<IListSettingsService> listSettingsService() = 0;
    // CommonServices offers the same getter, so a joint container implements it once.
    virtual std::shared_ptr<IUserService> userService() = 0;
};
