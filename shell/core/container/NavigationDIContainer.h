/*
 * Joins the module registry and transition handler getters with the keyed container; there are no
 * dependencies to supply.
 */
#pragma once

#include "shell/core/container/DIContainable.h"
#include "shell/core/container/NavigationDependencies.h"
#include "shell/core/container/NavigationServices.h"

class NavigationDIContainer : public virtual DIContainable, public NavigationDependencies, public NavigationServices {
public:
    ~NavigationDIContainer() override = default;
};
