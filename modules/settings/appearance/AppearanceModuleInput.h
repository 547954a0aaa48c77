/*
 * Carries an optional delegate into the theme screen. With the default null, a layout change is
 * shown on the screen but reported to nobody.
 */
#pragma once

#include "modules/settings/appearance/AppearanceViewControllerDelegate.h"
#include "shell/core/ModuleInput.h"

#include <memory>

// Opens "appearance"; the input keeps the delegate alive.
struct AppearanceModuleInput final : ModuleInput {
    explicit AppearanceModuleInput(std::shared_ptr<AppearanceViewControllerDelegate> delegate = nullptr)
        : delegate(std::move(delegate)) {}

    std::shared_ptr<AppearanceViewControllerDelegate> delegate;
};
