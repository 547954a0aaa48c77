#pragma once

#include "shell/core/Deeplink.h"
#include "shell/core/Module.h"
#include "shell/core/ModuleInput.h"
#include "shell/core/Transition.h"

#include <memory>

// What every router holds: carries out navigation steps on the current window.
class ITransitionHandler {
public:
    virtual ~ITransitionHandler() = default;
    // Never fails towards its caller.
    virtual void perform(const ITransition &transition) = 0;
    // Throws ErrorBuilder when the URL does not resolve or its module has no navigation handler.
    virtual void openDeeplink(const Deeplink &deeplink) = 0;
    virtual void push(const Module &module, const std::shared_ptr<ModuleInput> &input, bool animated) = 0;
    virtual void present(const Module &module, const std::shared_ptr<ModuleInput> &input, bool animated) = 0;
    virtual void show(const Module &module, const std::shared_ptr<ModuleInput> &input) = 0;
};
