/*
 * Lets the colors screen's appearance be reported through an abstract tracker.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class IColorsTrackingService {
public:
    virtual ~IColorsTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
};
