#pragma once

#include "shell/core/Deeplink.h"
#include "shell/core/Transition.h"

#include <vector>

// What a deeplink stands for, as navigation steps to take in order. Never fails; may return none.
class INavigationHandler {
public:
    virtual ~INavigationHandler() = default;
    virtual std::vector<Transition> transitions(const Deeplink &deeplink) = 0;
};
