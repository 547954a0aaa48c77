#pragma once

#include "platform/usernotifications/DateComponents.h"
#include "platform/foundation/Date.h"

#include <QString>

#include <functional>
#include <optional>

namespace usernotifications {

// Wall-clock readings on the Gregorian calendar in the current time zone, which is read again at
// every call: the provider's zone when one is installed, otherwise the system's (TZ, else the host
// setting, else UTC).
class WallClock {
public:
    static QString currentTimeZoneId();
    // A process-wide source of the current zone (the app's calendar); nullptr restores the system's.
    static void setTimeZoneProvider(std::function<QString()> provider);
    static std::function<QString()> timeZoneProvider();

    // Year to second of `date` (the fraction of the second is dropped).
    static DateComponents components(foundation::Date date);
    static DateComponents components(foundation::Date date, const QString &timeZoneId);
    // The instant at which the clock shows these year…second fields. A reading that a
    // spring-forward skips gives the first valid instant after it; one that a fall-back
    // repeats gives its first occurrence. Out-of-range fields, and readings outside the range of
    // Date (the app calendar's range), give nothing.
    static std::optional<foundation::Date> instant(const DateComponents &components);
    static std::optional<foundation::Date> instant(const DateComponents &components, const QString &timeZoneId);
};

}  // namespace usernotifications
