#pragma once

#include "shell/core/INavigationHandler.h"
#include "shell/core/KitHandles.h"
#include "shell/core/Module.h"
#include "shell/core/ModuleInput.h"
#include "shell/core/ModulePresentationStyle.h"

#include <memory>

// Builds one module's screen. Failures are thrown as ErrorBuilder.
class IAssembly {
public:
    virtual ~IAssembly() = default;
    virtual Module module() const = 0;
    virtual std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) = 0;
    // Only the task-list modules have one; the others throw "NavigationHandler not implemented".
    virtual std::shared_ptr<INavigationHandler> navigationHandler() = 0;
};
