/*
 * Opens each picker by sending its module name and input through one shared helper to the
 * transition handler. The inputs arrive complete, with delegate and transition inside, and are
 * passed on untouched.
 */
#include "modules/editor/newTask/NewTaskRouter.h"

#include "modules/common/inputs/CalendarPreviewModuleInput.h"
#include "modules/common/inputs/ListPreviewModuleInput.h"
#include "modules/common/inputs/LocalNotificationsPreviewModuleInput.h"
#include "modules/common/inputs/NotesModuleInput.h"
#include "modules/common/inputs/PriorityPreviewModuleInput.h"
#include "modules/common/inputs/RepeatPreviewModuleInput.h"

// The name strings are the link to the picker modules, so renaming a module means changing its
// string here too. Every open method ends in this helper, which makes it the one place that
// decides how pickers are presented.
void NewTaskRouter::present(const QString &moduleName, const std::shared_ptr<ModuleInput> &input)
{
    // Without a handler the request is dropped silently and no picker appears.
    if (!transitionHandler)
        return;
    transitionHandler->perform(Transition(TransitionType::Present{Module(moduleName), input, true}));
}

void NewTaskRouter::openCalendarPreview(const std::shared_ptr<CalendarPreviewModuleInput> &input)
{
    present(QStringLiteral("calendarPreview"), input);
}

void NewTaskRouter::openRepeatPreview(const std::shared_ptr<RepeatPreviewModuleInput> &input)
{
    present(QStringLiteral("repeatPreview"), input);
}

void NewTaskRouter::openLocalNotificationsPreview(const std::shared_ptr<LocalNotificationsPreviewModuleInput> &input)
{
    present(QStringLiteral("localNotifications"), input);
}

void NewTaskRouter::openNotes(const std::shared_ptr<NotesModuleInput> &input)
{
    present(QStringLiteral("notes"), input);
}

void NewTaskRouter::openPriorityPreview(const std::shared_ptr<PriorityPreviewModuleInput> &input)
{
    present(QStringLiteral("priorityPreview"), input);
}

void NewTaskRouter::openListPreview(const std::shared_ptr<ListPreviewModuleInput> &input)
{
    present(QStringLiteral("listPreview"), input);
}
