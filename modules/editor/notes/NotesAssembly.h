/*
 * Declares the factory for the notes screen, which keeps the services it is given for as long as
 * it lives and can build any number of screens.
 */
#pragma once

#include "shell/core/IAssembly.h"
#include "shell/core/tracking/INotesTrackingService.h"
#include "store/services/IUserService.h"

// Builds the notes screen ("notes") from a NotesModuleInput.
class NotesAssembly final : public IAssembly {
public:
    NotesAssembly(std::shared_ptr<INotesTrackingService> notesTrackingService, std::shared_ptr<IUserService> userService)
        : notesTrackingService(std::move(notesTrackingService)), userService(std::move(userService))
    {
    }
    // Static, so the name can be read without an assembly; module_ is registered under the same
    // name.
    static QString moduleName() { return QStringLiteral("notes"); }
    Module module() const override { return module_; }
    // The input must be a NotesModuleInput; anything else is a fatal error. The presentation style
    // has no effect on the result.
    std::shared_ptr<kit::ViewController> build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle style) override;
    std::shared_ptr<INavigationHandler> navigationHandler() override;

    std::shared_ptr<INotesTrackingService> notesTrackingService;
    std::shared_ptr<IUserService> userService;

private:
    Module module_ = Module::registered(moduleName());
};
