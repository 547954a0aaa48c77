/*
 * Wires up the notes screen: the view controller is given the interactor, which is given the state
 * and the presenter, which points back to the view controller. The view controller has to exist
 * first because the presenter needs it.
 */
#include "modules/editor/notes/NotesAssembly.h"

#include "modules/editor/notes/NotesInteractor.h"
#include "modules/editor/notes/NotesPresenter.h"
#include "modules/editor/notes/NotesViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"

std::shared_ptr<kit::ViewController> NotesAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    const auto notesInput = std::dynamic_pointer_cast<NotesModuleInput>(input);
    // The cast gives null both for an input of another type and for a null input, so either ends
    // here.
    if (!notesInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    // Must come before the lookup by name on the next line.
    NotesViewController::registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<NotesViewController>(
        QStringLiteral("Notes"), QStringLiteral("NotesViewController"));
    viewController->delegate = notesInput->delegate;
    viewController->moduleInput = *notesInput;
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    // The state starts from the text in the input.
    auto state = std::make_shared<NotesState>(notesInput->text);
    // Weak, because the view controller owns the interactor that receives this presenter; a strong
    // pointer back could keep them all alive for good.
    auto presenter = std::make_shared<NotesPresenter>(std::weak_ptr<INotesViewController>(viewController));
    viewController->interactor = std::make_shared<NotesInteractor>(state, presenter, notesTrackingService);
    return viewController;
}

std::shared_ptr<INavigationHandler> NotesAssembly::navigationHandler()
{
    // This module has no navigation handler, so callers must expect an exception and not a null
    // pointer.
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
