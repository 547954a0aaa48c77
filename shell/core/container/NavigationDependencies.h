#pragma once


#include <memory>

// The navigation area is built from nothing of the container.
class NavigationDependencies {
public:
    virtual ~NavigationDependencies() = default;
};
