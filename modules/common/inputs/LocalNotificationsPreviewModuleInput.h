/*
 * Packs the task, its current reminder time and the receiver of the answer for the reminder
 * picker; values are stored as given, without validation.
 */
#pragma once

#include "modules/common/inputs/LocalNotificationsPreviewDelegate.h"
#include "platform/foundation/Date.h"
#include "platform/kit/presentation/ViewControllerTransitioningDelegate.h"
#include "shell/core/ModuleInput.h"

#include <QUuid>

#include <memory>
#include <optional>

// Opens the reminder-time picker ("localNotifications").
struct LocalNotificationsPreviewModuleInput : ModuleInput {
    // Leaves a null taskId, empty optionals and null pointers, so the fields must be filled in
    // before the input is used.
    LocalNotificationsPreviewModuleInput() = default;
    // A plain QUuid also converts to the optional first parameter, so two plain ids in the wrong
    // order still compile: the list comes first, then the task.
    LocalNotificationsPreviewModuleInput(std::optional<QUuid> listId, QUuid taskId,
                                         std::optional<foundation::Date> localNotificationDate,
                                         std::shared_ptr<LocalNotificationsPreviewDelegate> delegate,
                                         std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate = nullptr)
        : listId(std::move(listId)), taskId(taskId), localNotificationDate(std::move(localNotificationDate)),
          delegate(std::move(delegate)), transitioningDelegate(std::move(transitioningDelegate))
    {
    }

    std::optional<QUuid> listId;                           // tints the switch; none: the default tint
    QUuid taskId;
    std::optional<foundation::Date> localNotificationDate;  // the current reminder time
    // Shared, so the input keeps the delegate alive for as long as it exists itself.
    std::shared_ptr<LocalNotificationsPreviewDelegate> delegate;
    std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate;   // none on the pad idiom
};
