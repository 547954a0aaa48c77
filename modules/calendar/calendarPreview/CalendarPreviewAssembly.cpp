/*
 * Puts the calendar preview together from its module input and returns it ready to present. The
 * parts are made in the order they depend on each other: the presenter needs the view controller,
 * and the interactor needs the state and the presenter.
 */
#include "modules/calendar/calendarPreview/CalendarPreviewAssembly.h"

#include "modules/calendar/calendarPreview/CalendarPreviewInteractor.h"
#include "modules/calendar/calendarPreview/CalendarPreviewPresenter.h"
#include "modules/calendar/calendarPreview/CalendarPreviewState.h"
#include "modules/calendar/calendarPreview/CalendarPreviewViewController.h"
#include "modules/common/screens/StoredInterfaceStyle.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/views/NibRegistry.h"
#include "shell/core/ErrorBuilder.h"
#include "ui/views/UiStyle.h"

std::shared_ptr<kit::ViewController> CalendarPreviewAssembly::build(const std::shared_ptr<ModuleInput> &input, ModulePresentationStyle)
{
    // The cast gives null for a missing input as well as for one of another type, and both end in
    // the fatal error.
    auto moduleInput = std::dynamic_pointer_cast<CalendarPreviewModuleInput>(input);
    if (!moduleInput)
        foundation::fatalError(QStringLiteral("ModuleInput is not supported"));
    // The storyboard has to be registered before the next statement looks it up by name.
    CalendarPreviewViewController::registerStoryboard();
    auto viewController = kit::NibRegistry::shared().instantiateInitialViewController<CalendarPreviewViewController>(
        QStringLiteral("CalendarPreview"), QStringLiteral("CalendarPreviewViewController"));
    auto state = std::make_shared<CalendarPreviewState>(moduleInput->selectedDate);
    viewController->moduleInput = moduleInput;
    auto presenter = std::make_shared<CalendarPreviewPresenter>(std::static_pointer_cast<ICalendarPreviewViewController>(viewController));
    viewController->interactor = std::make_shared<CalendarPreviewInteractor>(state, presenter, calendarPreviewTrackingService);
    viewController->delegate = moduleInput->delegate;
    viewController->setTransitioningDelegate(moduleInput->transitioningDelegate);
    // The transitioning delegate set above matters for the custom style; tablets get a form sheet
    // instead.
    viewController->setModalPresentationStyle(uistyle::isTablet() ? kit::ModalPresentationStyle::formSheet : kit::ModalPresentationStyle::custom);
    viewController->setOverrideUserInterfaceStyle(StoredInterfaceStyle::style());
    return viewController;
}

// Throws on every call, so callers must not expect a null handler.
std::shared_ptr<INavigationHandler> CalendarPreviewAssembly::navigationHandler()
{
    throw ErrorBuilder::navigationHandlerNotImplemented();
}
