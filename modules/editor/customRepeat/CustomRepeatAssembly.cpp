/*
 * Assembles the custom repeat screen from its input: controller, state, presenter and interactor,
 * joined here and returned as one controller. The starting state is derived from the input's
 * repeat rule and reminder date.
 */
#include "modules/editor/customRepeat/CustomRepeatAssembly.h"

#include "modules/editor/customRepeat/CustomRepeatInteractor.h"
#include "modules/editor/customRepeat/CustomRepeatPresenter.h"
#include "modules/editor/customRepeat/CustomRepeatViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"

std::shared_ptr<kit::ViewController> CustomRepeatAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    // The cast gives null for a null input as well as for one of another type, and both end in the
    // fatal error.
    const auto customInput = std::dynamic_pointer_cast<CustomRepeatModuleInput>(input);
    if (!customInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    // Comes before the instantiation, which looks the controller up by storyboard name and
    // identifier.
    CustomRepeatViewController::registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<CustomRepeatViewController>(
        QStringLiteral("CustomRepeat"), QStringLiteral("CustomRepeatViewController"));
    auto state = std::make_shared<CustomRepeatState>(CustomRepeatState::from(customInput->repeatRuleModel, customInput->reminderDate));
    // The controller holds the interactor, and the interactor is given the presenter; the weak
    // pointer back keeps these from owning one another in a ring.
    auto presenter = std::make_shared<CustomRepeatPresenter>(std::weak_ptr<ICustomRepeatViewController>(viewController));
    viewController->interactor = std::make_shared<CustomRepeatInteractor>(state, presenter);
    viewController->delegate = customInput->delegate;
    viewController->moduleInput = *customInput;
    // The theme is read once, at build. If it is light or dark, the override also marks this
    // screen for restyling by StoredInterfaceStyle::applyToOpenScreens while it is open.
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return viewController;
}

// There is no handler to return: every call throws, so callers must not ask this assembly for one.
std::shared_ptr<INavigationHandler> CustomRepeatAssembly::navigationHandler()
{
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
