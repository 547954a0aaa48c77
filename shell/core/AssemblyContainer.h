#pragma once

#include "shell/core/IAssemblyContainer.h"

// Every module's assembly, by module name. Filled once at launch on the main thread; no lock of its own.
class AssemblyContainer final : public IAssemblyContainer {
public:
    using Assemblies = std::map<Module, std::shared_ptr<IAssembly>>;

    explicit AssemblyContainer(Assemblies assemblies = {}) : assemblies(std::move(assemblies)) {}

    // A second assembly under a name already present is refused; the first one stays.
    void registerAssembly(std::shared_ptr<IAssembly> assembly) override;
    std::shared_ptr<kit::ViewController> assemble(const Module &module, const std::shared_ptr<ModuleInput> &input,
                                                  ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler(const Module &module) override;
    std::vector<Module> modules() const override;

    Assemblies assemblies;
};
