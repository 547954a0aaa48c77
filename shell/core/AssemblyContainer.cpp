/*
 * Maps modules to the assemblies that build their screens and navigation handlers.
 * registerAssembly() fills the map; assemble() and navigationHandler() look a module up and pass
 * the work to its assembly. An unknown module throws assemblyNotFound, and an error thrown by the
 * assembly is rethrown as an ErrorBuilder that names the module and carries the original text.
 */
#include "shell/core/AssemblyContainer.h"

#include "shell/core/ErrorBuilder.h"

namespace {
QString messageOf(const ErrorBuilder &error) { return error.errorDescription.value_or(QString()); }
}  // namespace

void AssemblyContainer::registerAssembly(std::shared_ptr<IAssembly> assembly)
{
    // Read before the pointer is moved into the map; the assembly must not be null.
    const Module module = assembly->module();
    if (assemblies.count(module))
        throw ErrorBuilder::multipleRegistration(module.name);
    assemblies.emplace(module, std::move(assembly));
}

std::shared_ptr<kit::ViewController> AssemblyContainer::assemble(const Module &module, const std::shared_ptr<ModuleInput> &input,
                                                                 ModulePresentationStyle style)
{
    const auto it = assemblies.find(module);
    if (it == assemblies.end())
        throw ErrorBuilder::assemblyNotFound(module.name);
    // ErrorBuilder is caught first so that its errorDescription, not what(), supplies the message.
    try {
        return it->second->build(input, style);
    } catch (const ErrorBuilder &error) {
        throw ErrorBuilder::cannotBuildViewController(module.name, messageOf(error));
    } catch (const std::exception &error) {
        throw ErrorBuilder::cannotBuildViewController(module.name, QString::fromUtf8(error.what()));
    }
}

std::shared_ptr<INavigationHandler> AssemblyContainer::navigationHandler(const Module &module)
{
    const auto it = assemblies.find(module);
    if (it == assemblies.end())
        throw ErrorBuilder::assemblyNotFound(module.name);
    try {
        return it->second->navigationHandler();
    } catch (const ErrorBuilder &error) {
        throw ErrorBuilder::cannotBuildNavigationHandler(module.name, messageOf(error));
    } catch (const std::exception &error) {
        throw ErrorBuilder::cannotBuildNavigationHandler(module.name, QString::fromUtf8(error.what()));
    }
}

// The result follows the map's key order, not the order of registration.
std::vector<Module> AssemblyContainer::modules() const
{
    std::vector<Module> out;
    out.reserve(assemblies.size());
    for (const auto &entry : assemblies)
        out.push_back(entry.first);
    return out;
}
