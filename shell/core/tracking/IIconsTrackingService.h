/*
 * Lets the icons screen's appearance be reported through an abstract tracker.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class IIconsTrackingService {
public:
    virtual ~IIconsTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
};
