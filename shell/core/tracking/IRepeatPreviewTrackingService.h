/*
 * Lets the repeat preview's appearance be reported without naming a concrete tracker.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class IRepeatPreviewTrackingService {
public:
    virtual ~IRepeatPreviewTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
};
