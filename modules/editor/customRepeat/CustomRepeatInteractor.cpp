#include "modules/editor/customRepeat/CustomRepeatInteractor.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/Fatal.h"

#include <algorithm>

std::optional<QList<int>> CustomRepeatInteractor::weekdaysOfRule() const
{
    if (state->selectedFrequencyPeriod != FrequencyPeriod::weekly)
        return std::nullopt;
    return state->selectedWeekdays;
}

CustomRepeatDTO::Response CustomRepeatInteractor::response() const
{
    return {state->selectedFrequencyPeriod, state->selectedIntervalPeriod, weekdaysOfRule(), state->reminderDate};
}

void CustomRepeatInteractor::selectFrequency(int row)
{
    const auto &all = allFrequencyPeriods();
    if (row < 0 || row >= int(all.size()))
        foundation::fatalError(QStringLiteral("Frequency row out of range"));
    state->selectedFrequencyPeriod = all[size_t(row)];
    loadFrequency();
}

void CustomRepeatInteractor::selectInterval(int row)
{
    state->selectedIntervalPeriod = std::clamp<std::int64_t>(row + 1, 1, CustomRepeatState::maximumInterval);
    loadInterval();
}

void CustomRepeatInteractor::toggleWeekday(int weekday)
{
    auto &days = state->selectedWeekdays;
    if (days.contains(weekday)) {
        if (days.size() == 1)
            foundation::print(QStringLiteral("nothing do because minimum 1 weekday must be selected"));
        else
            days.removeAll(weekday);
    } else if (weekday >= 1 && weekday <= 7) {
        days.append(weekday);
    }
    presenter->presentUpdate(state->selectedFrequencyPeriod, state->selectedIntervalPeriod, weekdaysOfRule());
}
