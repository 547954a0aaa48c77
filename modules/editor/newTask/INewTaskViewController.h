/*
 * The view side of the editor: it shows the title and the task's values, opens pickers from
 * prepared data, raises alerts and closes. The calls take finished view models, so formatting and
 * choices are made before they arrive here.
 */
#pragma once

#include "modules/editor/newTask/NewTaskDTO.h"

#include <QString>

#include <functional>

// What the editor's presenter asks of its view.
class INewTaskViewController {
public:
    virtual ~INewTaskViewController() = default;
    // Sets the title alone; the view model of displayTask has no title, so refreshing the other
    // fields leaves typed text as it is.
    virtual void displayTitle(const QString &title) = 0;
    virtual void displayTask(const NewTaskDTO::Task::ViewModel &viewModel) = 0;
    virtual void displayPrepareOpenCalendarPreview(const NewTaskDTO::PrepareOpenCalendarPreview::ViewModel &viewModel) = 0;
    // The view model has no permission flag, so permission must have been judged before this call.
    virtual void displayPrepareOpenLocalNotificationsPreview(
        const NewTaskDTO::PrepareOpenLocalNotificationsPreview::ViewModel &viewModel) = 0;
    virtual void displayPrepareOpenRepeatPeriodPreview(const NewTaskDTO::PrepareOpenRepeatPeriodPreview::ViewModel &viewModel) = 0;
    virtual void displayPrepareOpenNotes(const NewTaskDTO::PrepareOpenNotes::ViewModel &viewModel) = 0;
    virtual void displayPrepareOpenPriorityPreview(const NewTaskDTO::PrepareOpenPriorityPreview::ViewModel &viewModel) = 0;
    virtual void displayPrepareOpenListPreview(const NewTaskDTO::PrepareOpenListPreview::ViewModel &viewModel) = 0;
    virtual void showNotificationsPermissionAlert() = 0;
    virtual void showSaveFailedAlert(const QString &message) = 0;
    // Dismisses the editor, animated; the completion runs once it is gone.
    virtual void dismissEditor(std::function<void()> completion) = 0;
    virtual void notifyDelegateAfterSave() = 0;
};
