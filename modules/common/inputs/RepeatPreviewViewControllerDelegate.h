#pragma once

#include "platform/foundation/Date.h"
#include "store/dates/RepeatRuleModel.h"

#include <QString>
#include <QUuid>

#include <optional>

// Receives the repetition the user picked, with the due date it goes with.
class RepeatPreviewViewControllerDelegate {
public:
    virtual ~RepeatPreviewViewControllerDelegate() = default;
    virtual void repeatPreviewDidSelectRepeat(const QUuid &taskId, const std::optional<QString> &repeatPeriod,
                                              const std::optional<RepeatRuleModel> &repeatRuleModel,
                                              const std::optional<foundation::Date> &reminderDate) = 0;
};
