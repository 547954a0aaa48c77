/*
 * Lets the list preview's appearance be reported through an abstract tracker.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class IListPreviewTrackingService {
public:
    virtual ~IListPreviewTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
};
