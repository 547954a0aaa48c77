/*
 * Lets one object supply the lists area's needs, its service and the keyed container.
 */
#pragma once

#include "shell/core/container/DIContainable.h"
#include "shell/core/container/ListsDependencies.h"
#include "shell/core/container/ListsServices.h"

class ListsDIContainer : public virtual DIContainable, public ListsDependencies, public ListsServices {
public:
    ~ListsDIContainer() override = default;
};
