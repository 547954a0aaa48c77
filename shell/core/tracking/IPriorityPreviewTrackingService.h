/*
 * Lets the priority preview's appearance be reported without naming a concrete tracker.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class IPriorityPreviewTrackingService {
public:
    virtual ~IPriorityPreviewTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
};
