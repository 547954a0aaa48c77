/*
 * Carries the one date that the binding hands to the row's picker.
 */
#pragma once

#include "platform/foundation/Date.h"

struct DatePickerCellViewModel {
    foundation::Date date;
};
