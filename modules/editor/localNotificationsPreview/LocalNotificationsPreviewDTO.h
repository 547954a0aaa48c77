#pragma once

#include "platform/foundation/Date.h"

#include <QString>

#include <optional>

namespace LocalNotificationsPreviewDTO {

struct LoadData {
    struct Response {
        std::optional<foundation::Date> localNotificationDate;   // only a time still ahead
        std::optional<QString> switcherTintColor;               // colour asset of the list
    };
    struct ViewModel {
        std::optional<foundation::Date> localNotificationDate;
        bool isLocalNotificationsOn = false;
        std::optional<QString> switcherTintColor;
    };
};

}  // namespace LocalNotificationsPreviewDTO
