#pragma once

#include "store/model/ThemeAppearance.h"

// The owner of a theme row: told which theme tile was tapped.
class ThemeCellDelegate {
public:
    virtual ~ThemeCellDelegate() = default;
    virtual void didSelectTheme(ThemeAppearance theme) = 0;
};
