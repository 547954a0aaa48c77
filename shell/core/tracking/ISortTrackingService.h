#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class ISortTrackingService {
public:
    virtual ~ISortTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
    // The raw value: "manual", "dueDate", "creationDate", "title" or "priority".
    virtual void trackSortType(const QString &sortType) const = 0;
};
