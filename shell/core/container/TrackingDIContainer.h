/*
 * Joins the three sinks with the tracking services built from them and the keyed container.
 */
#pragma once

#include "shell/core/container/DIContainable.h"
#include "shell/core/container/TrackingDependencies.h"
#include "shell/core/container/TrackingServices.h"

class TrackingDIContainer : public virtual DIContainable, public TrackingDependencies, public TrackingServices {
public:
    ~TrackingDIContainer() override = default;
};
