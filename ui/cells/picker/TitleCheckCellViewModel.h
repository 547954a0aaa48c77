/*
 * Plain data for one choice row, unchecked unless set otherwise.
 */
#pragma once

#include <QString>

struct TitleCheckCellViewModel {
    QString title;
    bool isChecked = false;
};
