/*
 * Lets a screen's router gain the picker routes by supplying one thing, its transition handler.
 * The open methods are virtual and can be replaced singly, while the shared presenting step is
 * private and fixed.
 */
#pragma once

#include "modules/common/inputs/CalendarPreviewModuleInput.h"
#include "modules/common/inputs/LocalNotificationsPreviewModuleInput.h"
#include "modules/common/inputs/NotesModuleInput.h"
#include "modules/common/inputs/PriorityPreviewModuleInput.h"
#include "modules/common/inputs/RepeatPreviewModuleInput.h"

#include <QString>

#include <memory>

class ITransitionHandler;

// The router side of the task-row actions: each picker is presented, animated, by its module
// name through the shell's transition handler.
class ISwipeActionsRoutable {
public:
    virtual ~ISwipeActionsRoutable() = default;

    // Asked for at every opening and dereferenced at once, so an override must not return null.
    virtual std::shared_ptr<ITransitionHandler> rowActionsTransitionHandler() const = 0;

    // The input already carries the delegate and any panel, so the router adds only the module
    // name.
    virtual void openCalendarPreview(const std::shared_ptr<CalendarPreviewModuleInput> &input);
    virtual void openRepeatPreview(const std::shared_ptr<RepeatPreviewModuleInput> &input);
    virtual void openLocalNotificationsPreview(const std::shared_ptr<LocalNotificationsPreviewModuleInput> &input);
    virtual void openNotes(const std::shared_ptr<NotesModuleInput> &input);
    virtual void openPriorityPreview(const std::shared_ptr<PriorityPreviewModuleInput> &input);

private:
    // Not virtual: an override of an open method cannot call it and has to present through the
    // handler itself.
    void presentModule(const QString &name, std::shared_ptr<ModuleInput> input);
};
