#pragma once

#include "shell/core/ModuleInput.h"
#include "store/model/UserStateSettings.h"

#include <optional>

// The input of "home": the list screen saved at the last run, to reopen after the first load.
struct HomeModuleInput : ModuleInput {
    HomeModuleInput() = default;
    explicit HomeModuleInput(std::optional<UserStateSettings> userStateSettings)
        : userStateSettings(std::move(userStateSettings))
    {
    }

    std::optional<UserStateSettings> userStateSettings;   // none when a URL opened the program
};
