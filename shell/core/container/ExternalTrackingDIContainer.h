/*
 * Joins the external tracking area's services with the keyed container; its dependencies base adds
 * no getter to implement.
 */
#pragma once

#include "shell/core/container/DIContainable.h"
#include "shell/core/container/ExternalTrackingDependencies.h"
#include "shell/core/container/ExternalTrackingServices.h"

class ExternalTrackingDIContainer : public virtual DIContainable, public ExternalTrackingDependencies, public ExternalTrackingServices {
public:
    ~ExternalTrackingDIContainer() override = default;
};
