#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/Module.h"

#include <QString>

#include <functional>
#include <memory>

class ApplicationContainer;

// One row of the launch's module table: the module's name and how its assembly is built from
// the container. `searchAssembly` is the one built first, the value Home holds. A row whose
// module is not in the program yet has no `build` and registers nothing.
struct ModuleRegistration {
    using Build = std::function<std::shared_ptr<IAssembly>(const Module &module, ApplicationContainer &container,
                                                           const std::shared_ptr<IAssembly> &searchAssembly)>;
    QString name;
    Build build;
};
