#pragma once

#include "store/services/IUserService.h"

// The user's preferences in the standard defaults.
class UserService : public IUserService {
public:
    // "grid" exactly gives the grid; anything else, or nothing stored, gives rows.
    HomeViewType homeViewType() const override;
    // Stores the theme's raw value; applying it to the windows is the caller's work.
    void setThemeAppearance(ThemeAppearance theme) override;
};
