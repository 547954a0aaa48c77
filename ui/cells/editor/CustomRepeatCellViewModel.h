/*
 * Holds what one CustomRepeatCell row shows: two texts and its separator choice.
 */
#pragma once

#include <QString>

struct CustomRepeatCellViewModel {
    QString title;
    QString value;
    bool showSeparator = false;
};
