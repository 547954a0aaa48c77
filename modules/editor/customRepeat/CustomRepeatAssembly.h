#pragma once

#include "shell/core/IAssembly.h"
#include "store/services/IUserService.h"

// Builds the custom rule editor ("customRepeat"), pushed inside the repeat picker's sheet.
class CustomRepeatAssembly final : public IAssembly {
public:
    explicit CustomRepeatAssembly(std::shared_ptr<IUserService> userService) : userService(std::move(userService)) {}
    static QString moduleName() { return QStringLiteral("customRepeat"); }
    Module module() const override { return module_; }
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    std::shared_ptr<IUserService> userService;

private:
    Module module_ = Module::registered(moduleName());
};
