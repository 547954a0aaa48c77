/*
 * Lets callers report the new-list screen and, separately, the creation of a list.
 */
#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class INewListTrackingService {
public:
    virtual ~INewListTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
    virtual void trackCreateList() const = 0;
};
