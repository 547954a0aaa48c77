#pragma once

#include "modules/settings/icons/IconsState.h"
#include "modules/settings/icons/IIconsInteractor.h"
#include "modules/settings/icons/IIconsPresenter.h"
#include "shell/core/tracking/IIconsTrackingService.h"
#include "store/services/IListSettingsService.h"

#include <memory>

class IconsInteractor final : public IIconsInteractor {
public:
    IconsInteractor(std::shared_ptr<IconsState> state, std::shared_ptr<IIconsPresenter> presenter,
                     std::shared_ptr<IIconsTrackingService> tracking, std::shared_ptr<IListSettingsService> listSettingsService)
        : state(std::move(state)), presenter(std::move(presenter)), iconsTrackingService(std::move(tracking)),
          listSettingsService(std::move(listSettingsService)) {}

    void loadData() override;
    // Written at once; the mark moves when the store change comes back.
    void selectIcon(const QString &icon) override;
    void trackScreenShown(const QString &screenClass) override { iconsTrackingService->trackScreenShown(screenClass); }

    std::shared_ptr<IconsState> state;
    std::shared_ptr<IIconsPresenter> presenter;
    std::shared_ptr<IIconsTrackingService> iconsTrackingService;
    std::shared_ptr<IListSettingsService> listSettingsService;
};
