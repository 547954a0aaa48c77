#pragma once

#include "platform/foundation/Date.h"
#include "store/dates/RepeatRuleModel.h"

#include <QString>

#include <optional>

// The sheet's one working copy of the repetition: made from the input, changed by each choice.
class RepeatPreviewState {
public:
    RepeatPreviewState(QString repeatPeriod, std::optional<RepeatRuleModel> repeatRuleModel,
                       std::optional<foundation::Date> reminderDate)
        : repeatPeriod(std::move(repeatPeriod)), repeatRuleModel(std::move(repeatRuleModel)),
          reminderDate(std::move(reminderDate))
    {
    }
    QString repeatPeriod;   // never empty: no period reads as "kNever"
    std::optional<RepeatRuleModel> repeatRuleModel;
    std::optional<foundation::Date> reminderDate;
};
