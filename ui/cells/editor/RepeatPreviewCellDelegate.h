#pragma once

#include "platform/foundation/Date.h"

class RepeatPreviewCellDelegate {
public:
    virtual ~RepeatPreviewCellDelegate() = default;
    // The user changed the row's time picker to `date`.
    virtual void didChangeDate(foundation::Date date) = 0;
};
