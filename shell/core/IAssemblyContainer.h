#pragma once

#include "shell/core/IAssembly.h"

#include <map>
#include <memory>
#include <vector>

// The module registry. Failures are thrown as ErrorBuilder.
class IAssemblyContainer {
public:
    virtual ~IAssemblyContainer() = default;
    virtual void registerAssembly(std::shared_ptr<IAssembly> assembly) = 0;
    virtual std::shared_ptr<kit::ViewController> assemble(const Module &module, const std::shared_ptr<ModuleInput> &input,
                                                          ModulePresentationStyle style) = 0;
    virtual std::shared_ptr<INavigationHandler> navigationHandler(const Module &module) = 0;
    // The registered modules, with the patterns they were registered with.
    virtual std::vector<Module> modules() const = 0;
};
