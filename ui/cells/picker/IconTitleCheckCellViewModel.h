#pragma once

#include "platform/kit/views/Color.h"

#include <QString>

struct IconTitleCheckCellViewModel {
    QString icon;               // image name
    kit::Color iconTintColor;   // a colour value, not an asset name
    QString title;
    bool isChecked = false;
};
