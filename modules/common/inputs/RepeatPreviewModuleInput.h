/*
 * Packs a task's present repetition and due date together with the receiver of the picker's
 * answer. That answer arrives through repeatPreviewDidSelectRepeat, which takes the same four
 * values in the same order as the constructor: task id, period, rule, date.
 */
#pragma once

#include "modules/common/inputs/RepeatPreviewViewControllerDelegate.h"
#include "platform/foundation/Date.h"
#include "platform/kit/presentation/ViewControllerTransitioningDelegate.h"
#include "shell/core/ModuleInput.h"
#include "store/dates/RepeatRuleModel.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

// Opens the repeat preset picker ("repeatPreview").
struct RepeatPreviewModuleInput : ModuleInput {
    // Describes a task without repetition or due date; taskId is null and the delegate unset until
    // the caller assigns them.
    RepeatPreviewModuleInput() = default;
    // Period, rule and date are separate optionals and nothing here ties them together: a rule
    // without a period is stored just as it is given.
    RepeatPreviewModuleInput(QUuid taskId, std::optional<QString> repeatPeriod,
                             std::optional<RepeatRuleModel> repeatRuleModel,
                             std::optional<foundation::Date> reminderDate,
                             std::shared_ptr<RepeatPreviewViewControllerDelegate> delegate,
                             std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate = nullptr)
        : taskId(taskId), repeatPeriod(std::move(repeatPeriod)), repeatRuleModel(std::move(repeatRuleModel)),
          reminderDate(std::move(reminderDate)), delegate(std::move(delegate)),
          transitioningDelegate(std::move(transitioningDelegate))
    {
    }

    QUuid taskId;
    std::optional<QString> repeatPeriod;             // a RepeatPeriod raw value; none: no repetition
    std::optional<RepeatRuleModel> repeatRuleModel;  // the task's stored custom rule
    std::optional<foundation::Date> reminderDate;    // the task's due date and time
    // Shared, so the input keeps the receiver alive; a receiver that stored this input would keep
    // both in memory.
    std::shared_ptr<RepeatPreviewViewControllerDelegate> delegate;
    std::shared_ptr<kit::ViewControllerTransitioningDelegate> transitioningDelegate;   // none on the pad idiom
};
