#pragma once

#include <QString>

// One choice among several: a title and whether it is the chosen one.
struct RadioCellViewModel {
    QString title;
    bool isChecked = false;
};
