#include "store/dates/FrequencyPeriod.h"

std::optional<FrequencyPeriod> frequencyPeriodFromRawValue(std::int64_t raw)
{
    if (raw < 0 || raw > 4)
        return std::nullopt;
    return static_cast<FrequencyPeriod>(raw);
}

const std::array<FrequencyPeriod, 5> &allFrequencyPeriods()
{
    static constexpr std::array<FrequencyPeriod, 5> all{FrequencyPeriod::hourly, FrequencyPeriod::daily,
                                                        FrequencyPeriod::weekly, FrequencyPeriod::monthly,
                                                        FrequencyPeriod::yearly};
    return all;
}
