#pragma once

#include "platform/foundation/Date.h"

#include <QString>
#include <QVariantMap>
#include <optional>

class ICalendarTrackingService {
public:
    virtual ~ICalendarTrackingService() = default;
    virtual void trackScreenShown(const QString &screenClass) const = 0;
    // Sends the whole days from today to the chosen day; product analytics only.
    virtual void trackSelectDate(const foundation::Date &date) const = 0;
};
