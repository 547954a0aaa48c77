/*
 * Opens the pickers and the permission alert straight from a screen that is both this interface
 * and a view controller. Each display method packs the view model, the screen as delegate and,
 * except for notes, a panel into a module input, then gives it to the router. The screen is found
 * by casting this object at run time, so a screen with the wrong bases stops with a fatal error at
 * its first use, not at compile time.
 */
#include "modules/common/rowactions/ISwipeActionsViewable.h"

#include "modules/common/rowactions/ISwipeActionsRoutable.h"
#include "modules/common/rowactions/ITasksActionsViewable.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Strings.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/application/NotificationSettings.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/panel/PanelTransition.h"

using namespace SwipeActionsDTO;

// This interface does not derive from ViewController, so the dynamic_cast crosses to a sibling
// base of the same screen object. The line after the check dereferences the result, which relies
// on fatalError not returning. Sharing ownership needs a screen that is already held by a
// shared_ptr, so this cannot be used from its constructor.
std::shared_ptr<kit::ViewController> ISwipeActionsViewable::rowActionsViewController()
{
    auto *controller = dynamic_cast<kit::ViewController *>(this);
    if (!controller)
        foundation::fatalError(QStringLiteral("Task row actions need a view controller"));
    return controller->shared_from_this();
}

// A second cross-cast, this time to the interface that receives answers. The result shares
// ownership with the screen, so it keeps the whole screen alive and not just that base.
std::shared_ptr<ITasksActionsViewable> ISwipeActionsViewable::rowActionsPickerDelegate()
{
    auto delegate = std::dynamic_pointer_cast<ITasksActionsViewable>(rowActionsViewController());
    if (!delegate)
        foundation::fatalError(QStringLiteral("Task row actions need a view controller that takes the pickers' answers"));
    return delegate;
}

// On the pad idiom the null result means that no panel drives the presentation; on any other idiom
// the given panel is passed through as the transitioning delegate.
std::shared_ptr<kit::ViewControllerTransitioningDelegate> ISwipeActionsViewable::forIdiom(const std::shared_ptr<PanelTransition> &panel)
{
    if (kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad)
        return nullptr;
    return panel;
}

void ISwipeActionsViewable::displayOpenCalendarPreview(const PrepareOpenCalendarPreview::ViewModel &viewModel)
{
    rowActionsRouter()->openCalendarPreview(std::make_shared<CalendarPreviewModuleInput>(
        viewModel.taskId, viewModel.selectedDate, rowActionsPickerDelegate(), forIdiom(rowActionsTransition())));
}

void ISwipeActionsViewable::displayOpenLocalNotificationsPreview(const PrepareOpenLocalNotificationsPreview::ViewModel &viewModel)
{
    rowActionsRouter()->openLocalNotificationsPreview(std::make_shared<LocalNotificationsPreviewModuleInput>(
        viewModel.listId, viewModel.taskId, viewModel.localNotificationDate, rowActionsPickerDelegate(),
        forIdiom(rowActionsTransition())));
}

// Reached instead of the reminder picker when the response says notifications are not allowed; no
// module or router is involved, since the alert is presented directly.
void ISwipeActionsViewable::showNotificationsPermissionAlert()
{
    const auto alert = std::make_shared<kit::AlertController>(
        foundation::localized(QStringLiteral("kNotificationsPermissionAlertTitle")), QString(),
        kit::AlertController::Style::alert);
    alert->addAction(std::make_shared<kit::AlertAction>(
        foundation::localized(QStringLiteral("kNotificationsPermissionCancel")), kit::AlertAction::Style::cancel));
    // A button that could open nothing is left out.
    if (kit::NotificationSettings::canOpen()) {
        // The alert is presented by this screen, which outlives it; still, no strong cycle through the handler.
        std::weak_ptr<kit::ViewController> weakSelf = rowActionsViewController();
        alert->addAction(std::make_shared<kit::AlertAction>(
            foundation::localized(QStringLiteral("kNotificationsPermissionSettings")), kit::AlertAction::Style::defaultStyle,
            [weakSelf](kit::AlertAction &) {
                // If the screen is gone, lock() gives null, the cast of null stays null, and the
                // press does nothing.
                if (auto view = std::dynamic_pointer_cast<ISwipeActionsViewable>(weakSelf.lock()))
                    view->openNotificationSettings();
            }));
    }
    rowActionsViewController()->present(alert, true);
}

void ISwipeActionsViewable::openNotificationSettings()
{
    kit::NotificationSettings::open();
}

void ISwipeActionsViewable::displayOpenRepeatPreview(const PrepareOpenRepeatPreview::ViewModel &viewModel)
{
    // The repeat picker uses the taller panel, unlike the calendar and reminder pickers.
    rowActionsRouter()->openRepeatPreview(std::make_shared<RepeatPreviewModuleInput>(
        viewModel.taskId, viewModel.repeatPeriod, viewModel.repeatRuleModel, viewModel.reminderDate,
        rowActionsPickerDelegate(), forIdiom(rowActionsRepeatPreviewTransition())));
}

void ISwipeActionsViewable::displayOpenNotes(const PrepareOpenNotes::ViewModel &viewModel)
{
    // Notes take no panel on any idiom, so forIdiom is not asked.
    rowActionsRouter()->openNotes(std::make_shared<NotesModuleInput>(viewModel.taskId, viewModel.text, rowActionsPickerDelegate()));
}

void ISwipeActionsViewable::displayOpenPriorityPreview(const PrepareOpenPriorityPreview::ViewModel &viewModel)
{
    // From a row the priority picker takes the taller panel.
    rowActionsRouter()->openPriorityPreview(std::make_shared<PriorityPreviewModuleInput>(
        viewModel.taskId, viewModel.selectedPriority, rowActionsPickerDelegate(),
        forIdiom(rowActionsRepeatPreviewTransition())));
}
