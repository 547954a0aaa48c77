#pragma once

#include "platform/foundation/Date.h"
#include "store/dates/RepeatRuleModel.h"

// Told of the rule the custom editor shows, after every change, and of the hourly time.
class CustomRepeatViewControllerDelegate {
public:
    virtual ~CustomRepeatViewControllerDelegate() = default;
    virtual void customRepeatDidChangeRule(const RepeatRuleModel &rule) = 0;
    virtual void customRepeatDidChangeDate(foundation::Date date) = 0;
};
