#pragma once

#include "modules/common/inputs/CalendarPreviewViewControllerDelegate.h"
#include "platform/foundation/Date.h"
#include "platform/kit/presentation/ViewControllerTransitioningDelegate.h"
#include "shell/core/ModuleInput.h"

#include <QUuid>

#include <memory>
#include <optional>

// Opens the date picker ("calendarPreview") on a day, or on none.
struct CalendarPreviewModuleInput : ModuleInput {
    CalendarPreviewModuleInput() = default;
    CalendarPreviewModuleInput(std::optional<QUuid> taskId, std::optional<foundation::Date> selectedDate,
                               std::shared_ptr<CalendarPreviewViewControllerDelegate> delegate,
                               std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate = nullptr)
        : taskId(std::move(taskId)), selectedDate(std::move(selectedDate)), delegate(std::move(delegate)),
          transitioningDelegate(std::move(transitioningDelegate))
    {
    }

    std::optional<QUuid> taskId;                  // none: the Today screen's reschedule of its overdue tasks
    std::optional<foundation::Date> selectedDate; // none: no day selected
    std::shared_ptr<CalendarPreviewViewControllerDelegate> delegate;
    std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate;   // none on the pad idiom
};
