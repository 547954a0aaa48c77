/*
 * Opens the pickers for a screen that owns this object, reaching it through three references: one
 * to present and share ownership, one for the router and panels, one for the answers. Each open
 * method builds a module input from the view model and sends it to the router, which is asked for
 * anew every time. Nothing is stored between calls.
 */
#include "modules/common/rowactions/RowActionSheets.h"

#include "modules/common/rowactions/ISwipeActionsRoutable.h"
#include "modules/common/rowactions/ISwipeActionsViewable.h"
#include "modules/common/rowactions/ITasksActionsViewable.h"
#include "modules/common/screens/NotificationsPermissionAlert.h"
#include "platform/kit/application/Device.h"
#include "platform/kit/presentation/AlertController.h"
#include "platform/kit/presentation/ViewController.h"
#include "ui/panel/PanelTransition.h"

using namespace SwipeActionsDTO;

// The public constructor passes the same screen three times, so the references are views of one
// object and stay valid as long as the screen does. They are only stored here, as the screen may
// still be under construction.
RowActionSheets::RowActionSheets(kit::ViewController &screen, const ISwipeActionsViewable &wiring, ITasksActionsViewable &answers)
    : screen_(screen)
    , wiring_(wiring)
    , answers_(answers)
{}

// The aliasing constructor of shared_ptr: it counts as an owner of the screen but points at its
// answers base, so no run-time cast is needed. The screen must already be held by a shared_ptr
// when a picker is opened.
std::shared_ptr<ITasksActionsViewable> RowActionSheets::pickerDelegate() const { return {screen_.shared_from_this(), &answers_}; }

std::shared_ptr<kit::ViewControllerTransitioningDelegate> RowActionSheets::forIdiom(const std::shared_ptr<PanelTransition> &panel)
{
    // Null leaves the picker without a panel of its own, so the panels matter on the other idioms
    // only.
    if (kit::Device::current().userInterfaceIdiom() == kit::UserInterfaceIdiom::pad)
        return nullptr;
    return panel;
}

void RowActionSheets::openCalendarPreview(const PrepareOpenCalendarPreview::ViewModel &viewModel) const
{
    wiring_.rowActionsRouter()->openCalendarPreview(std::make_shared<CalendarPreviewModuleInput>(
        viewModel.taskId, viewModel.selectedDate, pickerDelegate(), forIdiom(wiring_.rowActionsTransition())));
}

void RowActionSheets::openLocalNotificationsPreview(const PrepareOpenLocalNotificationsPreview::ViewModel &viewModel) const
{
    // The list id passes through even when empty; it is not looked up from the task.
    wiring_.rowActionsRouter()->openLocalNotificationsPreview(std::make_shared<LocalNotificationsPreviewModuleInput>(
        viewModel.listId, viewModel.taskId, viewModel.localNotificationDate, pickerDelegate(),
        forIdiom(wiring_.rowActionsTransition())));
}

// The alert's handler captures nothing of the screen, so presenting it creates no ownership cycle.
void RowActionSheets::showNotificationsPermissionAlert() const { screen_.present(makeNotificationsPermissionAlert(), true); }

void RowActionSheets::openRepeatPreview(const PrepareOpenRepeatPreview::ViewModel &viewModel) const
{
    // Takes the taller of the screen's two panels, where the calendar and reminder pickers take
    // the other.
    wiring_.rowActionsRouter()->openRepeatPreview(std::make_shared<RepeatPreviewModuleInput>(
        viewModel.taskId, viewModel.repeatPeriod, viewModel.repeatRuleModel, viewModel.reminderDate, pickerDelegate(),
        forIdiom(wiring_.rowActionsRepeatPreviewTransition())));
}

void RowActionSheets::openNotes(const PrepareOpenNotes::ViewModel &viewModel) const
{
    // The input is built without a panel, so notes open the same way on every idiom.
    wiring_.rowActionsRouter()->openNotes(std::make_shared<NotesModuleInput>(viewModel.taskId, viewModel.text, pickerDelegate()));
}

void RowActionSheets::openPriorityPreview(const PrepareOpenPriorityPreview::ViewModel &viewModel) const
{
    // From a row the priority picker takes the taller panel.
    wiring_.rowActionsRouter()->openPriorityPreview(std::make_shared<PriorityPreviewModuleInput>(
        viewModel.taskId, viewModel.selectedPriority, pickerDelegate(), forIdiom(wiring_.rowActionsRepeatPreviewTransition())));
}
