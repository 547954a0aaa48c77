/*
 * Carries the selected day between interactor, presenter and view as plain structs; an empty
 * optional means that no day is selected.
 */
#pragma once

#include "platform/foundation/Date.h"

#include <optional>

namespace CalendarPreviewDTO {
namespace LoadData {
struct Response {
    std::optional<foundation::Date> selectedDate;
};
struct ViewModel {
    std::optional<foundation::Date> selectedDate;
};
}  // namespace LoadData
namespace SelectDate {
struct Request {
    foundation::Date date;
};
}  // namespace SelectDate
}  // namespace CalendarPreviewDTO
