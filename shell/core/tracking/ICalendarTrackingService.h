#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

class ICalendarTrackingService {
public:
    virtual ~ICalendarTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
    // Whole days from the start of today to the start of the chosen day; product analytics only.
    virtual void trackSelectDate(int daysFromToday) const = 0;
};
