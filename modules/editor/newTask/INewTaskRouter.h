/*
 * Opens the screens that edit a single aspect of the task, each from its own input record; nothing
 * is returned, so a result has to come back by another way.
 */
#pragma once

#include "shell/core/ModuleInput.h"

#include <memory>

/* Forward declarations are enough for shared_ptr parameters; code that creates or reads an input
   must include its full definition. */
struct CalendarPreviewModuleInput;
struct ListPreviewModuleInput;
struct LocalNotificationsPreviewModuleInput;
struct NotesModuleInput;
struct PriorityPreviewModuleInput;
struct RepeatPreviewModuleInput;

class INewTaskRouter {
public:
    virtual ~INewTaskRouter() = default;
    virtual void openCalendarPreview(const std::shared_ptr<CalendarPreviewModuleInput> &input) = 0;
    virtual void openRepeatPreview(const std::shared_ptr<RepeatPreviewModuleInput> &input) = 0;
    virtual void openLocalNotificationsPreview(const std::shared_ptr<LocalNotificationsPreviewModuleInput> &input) = 0;
    virtual void openNotes(const std::shared_ptr<NotesModuleInput> &input) = 0;
    virtual void openPriorityPreview(const std::shared_ptr<PriorityPreviewModuleInput> &input) = 0;
    virtual void openListPreview(const std::shared_ptr<ListPreviewModuleInput> &input) = 0;
};
