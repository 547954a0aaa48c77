#pragma once

#include "platform/foundation/Date.h"

class DatePickerCellDelegate {
public:
    virtual ~DatePickerCellDelegate() = default;
    // The user changed the picker to `date`.
    virtual void didChangeDate(foundation::Date date) = 0;
};
