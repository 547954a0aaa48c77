/*
 * Holds what a notification says and carries; an absent sound or badge is distinct from an empty
 * or zero one, and equality compares every field.
 */
#pragma once

#include "platform/usernotifications/NotificationSound.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace usernotifications {

struct NotificationContent {
    QString title;
    QString subtitle;
    QString body;
    std::optional<NotificationSound> sound;
    std::optional<int> badge;
    QString categoryIdentifier;
    QVariantMap userInfo;

    bool operator==(const NotificationContent &) const = default;
};

}  // namespace usernotifications
