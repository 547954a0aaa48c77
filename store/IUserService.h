/*
 * Interface for reading the home view type and setting the theme appearance.
 */
#pragma once

#include "store/HomeViewType.h"
#include "store/ThemeAppearance.h"

class IUserService {
public:
    virtual ~IUserService() = default;
    virtual HomeViewType homeViewType() const = 0;
    virtual void setThemeAppearance(ThemeAppearance theme) = 0;
};
