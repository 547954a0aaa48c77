/*
 * Converts a task's priority from its stored number to the enum, and from there through a string
 * key to localized text.
 */
#include "store/model/PriorityType.h"

#include "platform/foundation/Strings.h"

std::optional<PriorityType> priorityTypeFromRawValue(std::int64_t raw)
{
    // Tested before the cast, which would let 4 through.
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<PriorityType>(raw);
}

const std::array<PriorityType, 4> &allPriorityTypes()
{
    // Static storage keeps the returned reference valid after the call.
    static constexpr std::array<PriorityType, 4> all{PriorityType::none, PriorityType::low, PriorityType::medium,
                                                     PriorityType::high};
    return all;
}

QString titleKey(PriorityType p)
{
    switch (p) {
    case PriorityType::none: return QStringLiteral("kPriorityNone");
    case PriorityType::low: return QStringLiteral("kPriorityLow");
    case PriorityType::medium: return QStringLiteral("kPriorityMedium");
    case PriorityType::high: return QStringLiteral("kPriorityHigh");
    }
    // Reached by a value that matches no enumerator, such as one from a bare cast.
    return {};
}

QString title(PriorityType p)
{
    return foundation::localized(titleKey(p));
}
