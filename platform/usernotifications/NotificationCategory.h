#pragma once

#include "platform/usernotifications/NotificationAction.h"
#include "platform/usernotifications/NotificationCategoryOptions.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace usernotifications {

// The actions offered with every notification whose content names this category.
struct NotificationCategory {
    QString identifier;
    QList<NotificationAction> actions;
    QStringList intentIdentifiers;
    NotificationCategoryOptions options;

    bool operator==(const NotificationCategory &) const = default;
};

}  // namespace usernotifications
