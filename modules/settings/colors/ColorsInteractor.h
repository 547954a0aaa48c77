#pragma once

#include "modules/settings/colors/ColorsState.h"
#include "modules/settings/colors/IColorsInteractor.h"
#include "modules/settings/colors/IColorsPresenter.h"
#include "shell/core/tracking/IColorsTrackingService.h"
#include "store/services/IListSettingsService.h"

#include <memory>

class ColorsInteractor final : public IColorsInteractor {
public:
    ColorsInteractor(std::shared_ptr<ColorsState> state, std::shared_ptr<IColorsPresenter> presenter,
                     std::shared_ptr<IColorsTrackingService> tracking, std::shared_ptr<IListSettingsService> listSettingsService)
        : state(std::move(state)), presenter(std::move(presenter)), colorsTrackingService(std::move(tracking)),
          listSettingsService(std::move(listSettingsService)) {}

    void loadData() override;
    // Written at once; the check moves when the store change comes back.
    void selectColor(const QString &color) override;
    void trackScreenShown(const QString &screenClass) override { colorsTrackingService->trackScreenShown(screenClass); }

    std::shared_ptr<ColorsState> state;
    std::shared_ptr<IColorsPresenter> presenter;
    std::shared_ptr<IColorsTrackingService> colorsTrackingService;
    std::shared_ptr<IListSettingsService> listSettingsService;
};
