/*
 * Joins what the common area needs and what it offers with access to the keyed container.
 */
#pragma once

#include "shell/core/container/DIContainable.h"
#include "shell/core/container/CommonDependencies.h"
#include "shell/core/container/CommonServices.h"

class CommonDIContainer : public virtual DIContainable, public CommonDependencies, public CommonServices {
public:
    ~CommonDIContainer() override = default;
};
