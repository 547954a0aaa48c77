#pragma once

#include "platform/foundation/Date.h"

#include <QUuid>

#include <optional>

// Receives the reminder time the user picked; none means the task has no reminder.
class LocalNotificationsPreviewDelegate {
public:
    virtual ~LocalNotificationsPreviewDelegate() = default;
    virtual void localNotificationsPreviewDidSelectDate(const QUuid &taskId,
                                                        const std::optional<foundation::Date> &date) = 0;
};
