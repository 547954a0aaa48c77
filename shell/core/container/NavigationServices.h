/*
 * Abstract getters for the module registry and the handler that moves between screens.
 */
#pragma once

#include "shell/core/IAssemblyContainer.h"
#include "shell/core/ITransitionHandler.h"

#include <memory>

// The services of the navigation area.
class NavigationServices {
public:
    virtual ~NavigationServices() = default;
    // TransitionHandler links to the registry weakly, so another owner must keep it alive.
    virtual std::shared_ptr<IAssemblyContainer> assemblyContainer() = 0;
    virtual std::shared_ptr<ITransitionHandler> transitionHandler() = 0;
};
