#pragma once

#include "modules/settings/appearance/AppearanceViewControllerDelegate.h"
#include "shell/core/ModuleInput.h"

#include <memory>

// Opens "settings"; the delegate is handed on to the theme screen.
struct SettingsModuleInput final : ModuleInput {
    explicit SettingsModuleInput(std::shared_ptr<AppearanceViewControllerDelegate> appearanceDelegate = nullptr)
        : appearanceDelegate(std::move(appearanceDelegate)) {}

    std::shared_ptr<AppearanceViewControllerDelegate> appearanceDelegate;
};
