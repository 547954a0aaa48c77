/*
 * Opens each picker by pairing its typed input with a fixed module name and passing both to
 * presentModule, which builds one kind of transition for all of them. Inputs are not examined
 * here, so what a picker receives is what the view put together.
 */
#include "modules/common/rowactions/ISwipeActionsRoutable.h"

#include "shell/core/ITransitionHandler.h"
#include "shell/core/Transition.h"

// The typed input converts to its ModuleInput base on the way in; the pointer is taken by value so
// that it can be moved into the transition. The handler is used unchecked and must exist.
void ISwipeActionsRoutable::presentModule(const QString &name, std::shared_ptr<ModuleInput> input)
{
    // A module made only to address the screen: no deeplinks.
    rowActionsTransitionHandler()->perform(Transition(TransitionType::Present{Module(name), std::move(input), true}));
}

void ISwipeActionsRoutable::openCalendarPreview(const std::shared_ptr<CalendarPreviewModuleInput> &input)
{
    presentModule(QStringLiteral("calendarPreview"), input);
}

void ISwipeActionsRoutable::openRepeatPreview(const std::shared_ptr<RepeatPreviewModuleInput> &input)
{
    presentModule(QStringLiteral("repeatPreview"), input);
}

void ISwipeActionsRoutable::openLocalNotificationsPreview(const std::shared_ptr<LocalNotificationsPreviewModuleInput> &input)
{
    presentModule(QStringLiteral("localNotifications"), input);
}

void ISwipeActionsRoutable::openNotes(const std::shared_ptr<NotesModuleInput> &input)
{
    presentModule(QStringLiteral("notes"), input);
}

void ISwipeActionsRoutable::openPriorityPreview(const std::shared_ptr<PriorityPreviewModuleInput> &input)
{
    presentModule(QStringLiteral("priorityPreview"), input);
}
