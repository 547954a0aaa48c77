#pragma once

#include "modules/editor/newTask/NewTaskDTO.h"

#include <memory>

class NewTaskViewController;
class PanelTransition;

namespace kit {
class ViewControllerTransitioningDelegate;
}

// The editor's six pickers (date, reminder, repeat, notes, priority, list), each opened as a sheet
// through the editor's router with the editor as its delegate: the 0.8 panel for repeat, the 0.5
// one for the rest, none on the tablet idiom. The editor owns it and forwards its display calls
// here in a line; the answers come back to the editor, which adopts the pickers' delegates.
class NewTaskPickers {
public:
    explicit NewTaskPickers(NewTaskViewController &editor)
        : editor_(editor)
    {}
    NewTaskPickers(const NewTaskPickers &) = delete;
    NewTaskPickers &operator=(const NewTaskPickers &) = delete;

    void openCalendarPreview(const NewTaskDTO::PrepareOpenCalendarPreview::ViewModel &viewModel) const;
    void openLocalNotificationsPreview(const NewTaskDTO::PrepareOpenLocalNotificationsPreview::ViewModel &viewModel) const;
    void openRepeatPreview(const NewTaskDTO::PrepareOpenRepeatPeriodPreview::ViewModel &viewModel) const;
    void openNotes(const NewTaskDTO::PrepareOpenNotes::ViewModel &viewModel) const;
    void openPriorityPreview(const NewTaskDTO::PrepareOpenPriorityPreview::ViewModel &viewModel) const;
    void openListPreview(const NewTaskDTO::PrepareOpenListPreview::ViewModel &viewModel) const;

private:
    static std::shared_ptr<kit::ViewControllerTransitioningDelegate> forIdiom(const std::shared_ptr<PanelTransition> &panel);
    std::shared_ptr<NewTaskViewController> editor() const;

    NewTaskViewController &editor_;
};
