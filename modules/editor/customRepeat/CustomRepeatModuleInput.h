#pragma once

#include "modules/editor/customRepeat/CustomRepeatViewControllerDelegate.h"
#include "shell/core/ModuleInput.h"

#include <memory>
#include <optional>

// Opens the custom rule editor ("customRepeat") on a rule to start from.
struct CustomRepeatModuleInput : ModuleInput {
    CustomRepeatModuleInput() = default;
    CustomRepeatModuleInput(std::optional<RepeatRuleModel> repeatRuleModel,
                            std::shared_ptr<CustomRepeatViewControllerDelegate> delegate,
                            std::optional<foundation::Date> reminderDate)
        : repeatRuleModel(std::move(repeatRuleModel)), delegate(std::move(delegate)), reminderDate(std::move(reminderDate))
    {
    }
    std::optional<RepeatRuleModel> repeatRuleModel;
    std::shared_ptr<CustomRepeatViewControllerDelegate> delegate;
    std::optional<foundation::Date> reminderDate;   // the task's date
};
