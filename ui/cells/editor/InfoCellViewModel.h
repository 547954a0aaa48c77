/*
 * Carries the text that an explanation row shows.
 */
#pragma once

#include <QString>

struct InfoCellViewModel {
    QString title;
};
