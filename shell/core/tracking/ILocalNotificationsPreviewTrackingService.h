/*
 * Lets the local notifications preview's appearance be reported without naming a concrete tracker.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class ILocalNotificationsPreviewTrackingService {
public:
    virtual ~ILocalNotificationsPreviewTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
};
