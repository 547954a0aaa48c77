/*
 * Lets callers report the view selection screen and the picked type without naming a concrete
 * tracker.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class IHomeViewSelectionTrackingService {
public:
    virtual ~IHomeViewSelectionTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
    virtual void trackSelectViewType(const QString &homeViewType) const = 0;
};
