/*
 * Connects the theme screen with the stored settings. It keeps no copy of the theme, so a change
 * made elsewhere is picked up on the next loadData. The presenter is owned here and refers back to
 * the screen weakly.
 */
#pragma once

#include "modules/settings/appearance/IAppearanceInteractor.h"
#include "modules/settings/appearance/IAppearancePresenter.h"
#include "shell/core/tracking/IAppearanceTrackingService.h"
#include "store/services/IUserService.h"

#include <memory>

// Stores the theme, applies it to every window at once and logs it.
class AppearanceInteractor final : public IAppearanceInteractor {
public:
    AppearanceInteractor(std::shared_ptr<IAppearancePresenter> presenter, std::shared_ptr<IAppearanceTrackingService> tracking,
                         std::shared_ptr<IUserService> userService)
        : presenter(std::move(presenter)), appearanceTrackingService(std::move(tracking)), userService(std::move(userService)) {}

    void loadData() override;
    void selectTheme(ThemeAppearance theme) override;
    // Switches between following the system and a fixed theme; which way it goes depends on the
    // stored theme, not on an argument.
    void toggleAutomatic() override;
    void trackScreenShown(const QString &screenClass) override { appearanceTrackingService->trackScreenShown(screenClass); }

    // Needs no instance: the word depends on the argument alone.
    static QString eventWord(ThemeAppearance theme);

    std::shared_ptr<IAppearancePresenter> presenter;
    std::shared_ptr<IAppearanceTrackingService> appearanceTrackingService;
    std::shared_ptr<IUserService> userService;
};
