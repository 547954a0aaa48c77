#pragma once

#include "store/model/ThemeAppearance.h"

#include <QString>

// One theme tile: its caption, its theme and whether its circle shows as selected.
struct ThemeItemViewViewModel {
    QString title;
    ThemeAppearance theme = ThemeAppearance::unspecified;
    bool isSelected = false;
};
