/*
 * Interface for reading the user's home view type and setting the theme appearance.
 */
#pragma once

#include "store/model/HomeViewType.h"
#include "store/model/ThemeAppearance.h"

class IUserService {
public:
    virtual ~IUserService() = default;
    virtual HomeViewType homeViewType() const = 0;
    virtual void setThemeAppearance(ThemeAppearance theme) = 0;
};
