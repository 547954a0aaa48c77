#pragma once


#include <memory>

// The externaltracking area is built from nothing of the container.
class ExternalTrackingDependencies {
public:
    virtual ~ExternalTrackingDependencies() = default;
};
