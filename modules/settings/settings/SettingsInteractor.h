/*
 * Sits between the settings screen and its two helpers: loading goes to the presenter, which hands
 * the rows back to the screen, and tracking goes to the tracking service. It holds no state
 * besides these two references.
 */
#pragma once

#include "modules/settings/settings/ISettingsInteractor.h"
#include "modules/settings/settings/ISettingsPresenter.h"
#include "shell/core/tracking/ISettingsTrackingService.h"

#include <memory>

class SettingsInteractor final : public ISettingsInteractor {
public:
    /* Both pointers must be non-null, as the methods use them unchecked. */
    SettingsInteractor(std::shared_ptr<ISettingsPresenter> presenter, std::shared_ptr<ISettingsTrackingService> tracking)
        : presenter(std::move(presenter)), settingsTrackingService(std::move(tracking)) {}

    void loadData() override { presenter->presentData(); }
    void trackScreenShown(const QString &screenClass) override { settingsTrackingService->trackScreenShown(screenClass); }
    void trackRowClick(const SettingsViewModel &row) override;
    /* The result code is passed on as it came from the mail composer, unknown codes included. */
    void trackMailResult(int result) override { settingsTrackingService->trackMailResult(result); }

    std::shared_ptr<ISettingsPresenter> presenter;
    std::shared_ptr<ISettingsTrackingService> settingsTrackingService;
};
