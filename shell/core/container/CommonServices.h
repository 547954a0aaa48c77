/*
 * Abstract getters for the store, the user service and state restoration.
 */
#pragma once

#include "shell/core/IStateRestorationService.h"
#include "store/services/IUserService.h"

#include <memory>

// A forward declaration is enough for a shared_ptr return type; callers that use the store need
// its full definition.
class CoreDataService;

// The services of the common area.
class CommonServices {
public:
    virtual ~CommonServices() = default;
    virtual std::shared_ptr<CoreDataService> localStorage() = 0;
    virtual std::shared_ptr<IUserService> userService() = 0;
    virtual std::shared_ptr<IStateRestorationService> stateRestorationService() = 0;
};
