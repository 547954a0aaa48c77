/*
 * Gathers the delegate interfaces of all the row pickers into one base, so that a single pointer
 * to the screen can serve as the delegate of whichever picker is opened. The callbacks are
 * implemented once for every screen, and the interactor accessor is what a screen adds.
 */
#pragma once

#include "modules/common/inputs/CalendarPreviewViewControllerDelegate.h"
#include "modules/common/inputs/LocalNotificationsPreviewDelegate.h"
#include "modules/common/inputs/NotesViewControllerDelegate.h"
#include "modules/common/inputs/PriorityPreviewViewControllerDelegate.h"
#include "modules/common/inputs/RepeatPreviewViewControllerDelegate.h"

#include <memory>

class ITasksActionsInteractable;

// Makes a screen the delegate of the five pickers its rows open: each answer goes, unchanged,
// to the matching update of the screen's interactor. No event is logged here.
class ITasksActionsViewable : public CalendarPreviewViewControllerDelegate,
                              public LocalNotificationsPreviewDelegate,
                              public NotesViewControllerDelegate,
                              public PriorityPreviewViewControllerDelegate,
                              public RepeatPreviewViewControllerDelegate {
public:
    ~ITasksActionsViewable() override = default;

    // Called at the moment an answer arrives, not when the picker opens, and must not return null.
    virtual std::shared_ptr<ITasksActionsInteractable> rowActionsInteractor() const = 0;

    // The only callback here whose task id is optional, because the calendar can also be opened
    // for no single task.
    void calendarPreviewDidSelectDate(const std::optional<QUuid> &taskId,
                                      const std::optional<foundation::Date> &date) override;
    void localNotificationsPreviewDidSelectDate(const QUuid &taskId, const std::optional<foundation::Date> &date) override;
    // An empty optional is an answer too and is forwarded as it stands, not treated as a missing
    // argument.
    void repeatPreviewDidSelectRepeat(const QUuid &taskId, const std::optional<QString> &repeatPeriod,
                                      const std::optional<RepeatRuleModel> &repeatRuleModel,
                                      const std::optional<foundation::Date> &reminderDate) override;
    void notesDidChangeText(const QUuid &taskId, const std::optional<QString> &text) override;
    // The priority comes first.
    void priorityPreviewDidSelectPriority(PriorityType priority, const QUuid &taskId) override;
};
