#pragma once

#include "platform/usernotifications/DateComponents.h"
#include "platform/foundation/Date.h"

#include <optional>

namespace usernotifications {

// Wall-clock readings in the user's current calendar and the ICU default time zone.
class WallClock {
public:
    // Year to second of `date` (the fraction of the second is dropped).
    static DateComponents components(foundation::Date date);
    // The instant at which the clock shows these year…second fields. A reading that a
    // spring-forward skips gives the first valid instant after it; one that a fall-back
    // repeats gives its first occurrence. Out-of-range fields give nothing.
    static std::optional<foundation::Date> instant(const DateComponents &components);
};

}  // namespace usernotifications
