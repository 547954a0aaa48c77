/*
 * Range-checks a stored number before the cast, which would accept 3.
 */
#include "store/model/ListSettingsType.h"

std::optional<ListSettingsType> listSettingsTypeFromRawValue(std::int64_t raw)
{
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return static_cast<ListSettingsType>(raw);
}
