/*
 * Turns the editor's display calls into open pickers. Each open method packs the view model's
 * current values, the editor as delegate and, for five of the six pickers, a panel transition into
 * a module input, then hands it to the editor's router. Nothing is stored here and no answer
 * passes through: the picker calls the editor back directly. A router must be set before the first
 * call, since requireRouter stops the program without one.
 */
#include "modules/editor/newTask/NewTaskPickers.h"

#include "modules/common/inputs/CalendarPreviewModuleInput.h"
#include "modules/common/inputs/ListPreviewModuleInput.h"
#include "modules/common/inputs/LocalNotificationsPreviewModuleInput.h"
#include "modules/common/inputs/NotesModuleInput.h"
#include "modules/common/inputs/PriorityPreviewModuleInput.h"
#include "modules/common/inputs/RepeatPreviewModuleInput.h"
#include "modules/editor/newTask/NewTaskViewController.h"
#include "ui/panel/PanelTransition.h"
#include "ui/views/UiStyle.h"

// The panel is dropped on the tablet idiom: a null transitioning delegate goes into the input
// there.
std::shared_ptr<kit::ViewControllerTransitioningDelegate> NewTaskPickers::forIdiom(const std::shared_ptr<PanelTransition> &panel)
{
    if (uistyle::isTablet())
        return nullptr;
    return panel;
}

// The cast only restores the static type, as editor_ is known to be a NewTaskViewController. The
// editor must already be owned by a shared_ptr, or shared_from_this throws.
std::shared_ptr<NewTaskViewController> NewTaskPickers::editor() const
{
    return std::static_pointer_cast<NewTaskViewController>(editor_.shared_from_this());
}

void NewTaskPickers::openCalendarPreview(const NewTaskDTO::PrepareOpenCalendarPreview::ViewModel &viewModel) const
{
    editor_.requireRouter().openCalendarPreview(std::make_shared<CalendarPreviewModuleInput>(
        viewModel.taskId, viewModel.selectedDate, editor(), forIdiom(editor_.transition)));
}

void NewTaskPickers::openLocalNotificationsPreview(
    const NewTaskDTO::PrepareOpenLocalNotificationsPreview::ViewModel &viewModel) const
{
    editor_.requireRouter().openLocalNotificationsPreview(std::make_shared<LocalNotificationsPreviewModuleInput>(
        viewModel.listId, viewModel.taskId, viewModel.localNotificationDate, editor(), forIdiom(editor_.transition)));
}

void NewTaskPickers::openRepeatPreview(const NewTaskDTO::PrepareOpenRepeatPeriodPreview::ViewModel &viewModel) const
{
    // Repeat has a transition of its own; handing it editor_.transition would open it in the panel
    // of the other pickers.
    editor_.requireRouter().openRepeatPreview(
        std::make_shared<RepeatPreviewModuleInput>(viewModel.taskId, viewModel.repeatPeriod, viewModel.repeatRuleModel,
                                                   viewModel.reminderDate, editor(), forIdiom(editor_.repeatPreviewTransition)));
}

void NewTaskPickers::openNotes(const NewTaskDTO::PrepareOpenNotes::ViewModel &viewModel) const
{
    // The notes input takes no transition, so the idiom makes no difference here.
    editor_.requireRouter().openNotes(std::make_shared<NotesModuleInput>(viewModel.taskId, viewModel.text, editor()));
}

void NewTaskPickers::openPriorityPreview(const NewTaskDTO::PrepareOpenPriorityPreview::ViewModel &viewModel) const
{
    editor_.requireRouter().openPriorityPreview(std::make_shared<PriorityPreviewModuleInput>(
        viewModel.taskId, viewModel.selectedPriority, editor(), forIdiom(editor_.transition)));
}

void NewTaskPickers::openListPreview(const NewTaskDTO::PrepareOpenListPreview::ViewModel &viewModel) const
{
    editor_.requireRouter().openListPreview(
        std::make_shared<ListPreviewModuleInput>(viewModel.taskId, viewModel.listId, editor(), forIdiom(editor_.transition)));
}
