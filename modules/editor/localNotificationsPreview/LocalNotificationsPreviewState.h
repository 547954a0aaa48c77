#pragma once

#include "platform/foundation/Date.h"

#include <QUuid>

#include <optional>

// What the sheet was opened with; fixed for its life.
class LocalNotificationsPreviewState {
public:
    LocalNotificationsPreviewState(std::optional<QUuid> listId, std::optional<foundation::Date> localNotificationDate)
        : listId(std::move(listId)), localNotificationDate(std::move(localNotificationDate))
    {
    }
    std::optional<QUuid> listId;
    std::optional<foundation::Date> localNotificationDate;
};
