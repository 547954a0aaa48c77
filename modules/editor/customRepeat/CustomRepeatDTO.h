#pragma once

#include "modules/editor/customRepeat/CustomRepeatSection.h"
#include "modules/editor/customRepeat/CustomRepeatViewModel.h"
#include "platform/foundation/Date.h"
#include "store/dates/FrequencyPeriod.h"
#include "ui/binding/Group.h"

#include <QList>

#include <optional>
#include <vector>

using CustomRepeatGroups = std::vector<Group<CustomRepeat::Section, CustomRepeatViewModel>>;

namespace CustomRepeatDTO {

// The three loads answer with the same record.
struct Response {
    FrequencyPeriod selectedFrequencyPeriod = FrequencyPeriod::daily;
    std::int64_t selectedIntervalPeriod = 1;
    std::optional<QList<int>> selectedWeekdays;   // weekly rules only
    std::optional<foundation::Date> reminderDate;
};
struct LoadData {
    using Response = CustomRepeatDTO::Response;
};
struct LoadFrequency {
    using Response = CustomRepeatDTO::Response;
};
struct LoadInterval {
    using Response = CustomRepeatDTO::Response;
};

}  // namespace CustomRepeatDTO
