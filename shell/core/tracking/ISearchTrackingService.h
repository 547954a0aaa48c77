/*
 * Lets the search screen's appearance be reported through an abstract tracker.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class ISearchTrackingService {
public:
    virtual ~ISearchTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
};
