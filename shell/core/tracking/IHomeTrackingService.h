#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class IHomeTrackingService {
public:
    virtual ~IHomeTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
    // The layout in use ("row" or "grid"), sent with every appearance.
    virtual void trackSelectedHomeViewType(const QString &homeViewType) const = 0;
    virtual void trackOpenCalendar() const = 0;
};
