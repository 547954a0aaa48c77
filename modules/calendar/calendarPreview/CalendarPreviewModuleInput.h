/*
 * Bundles what a caller hands over to open the calendar panel; the constructor moves the arguments
 * into the fields and checks none of them.
 */
#pragma once

#include "modules/calendar/calendarPreview/CalendarPreviewViewControllerDelegate.h"
#include "platform/foundation/Date.h"
#include "platform/kit/ViewControllerTransitioningDelegate.h"
#include "shell/core/ModuleInput.h"

#include <QUuid>

#include <memory>
#include <optional>

// Opens "calendarPreview": the task whose day is chosen, the day shown selected, the opener.
class CalendarPreviewModuleInput : public ModuleInput {
public:
    // The transitioning delegate may be left out and is then null, so code that reads it has to
    // check first.
    CalendarPreviewModuleInput(std::optional<QUuid> taskId, std::optional<foundation::Date> selectedDate,
                               std::shared_ptr<CalendarPreviewViewControllerDelegate> delegate,
                               std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate = nullptr)
        : taskId(std::move(taskId)), selectedDate(std::move(selectedDate)), delegate(std::move(delegate)),
          transitioningDelegate(std::move(transitioningDelegate))
    {
    }

    std::optional<QUuid> taskId;
    std::optional<foundation::Date> selectedDate;
    // Shared ownership: the input keeps the delegate alive, so a delegate that in turn held this
    // input would form a cycle that is never freed.
    std::shared_ptr<CalendarPreviewViewControllerDelegate> delegate;
    std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate;
};
