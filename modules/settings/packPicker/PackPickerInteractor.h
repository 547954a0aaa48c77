#pragma once

#include "modules/settings/packPicker/IPackPickerInteractor.h"
#include "modules/settings/packPicker/IPackPickerPresenter.h"
#include "modules/settings/packPicker/PackPickerState.h"
#include "store/services/IListSettingsService.h"

#include <functional>
#include <memory>

// Reads the list's settings for what is chosen and writes a tapped item at once; the mark moves
// when the store change comes back.
template <class Kind>
class PackPickerInteractor final : public IPackPickerInteractor {
public:
    PackPickerInteractor(std::shared_ptr<PackPickerState> state, std::shared_ptr<IPackPickerPresenter<Kind>> presenter,
                         std::shared_ptr<typename Kind::Tracking> tracking,
                         std::shared_ptr<IListSettingsService> listSettingsService)
        : state(std::move(state))
        , presenter(std::move(presenter))
        , trackingService(std::move(tracking))
        , listSettingsService(std::move(listSettingsService))
    {}

    void loadData() override
    {
        const auto settings = listSettingsService->getCommonListSettings(state->listId, state->listSettingsType);
        presenter->presentData(settings ? Kind::selection(*settings) : typename Kind::Selection{}, Kind::Catalogue::packs());
    }
    void select(const QString &value) override
    {
        // Not saved (the store tells why): the stored choice is shown again.
        if (!std::invoke(Kind::write, *listSettingsService, value, state->listId, state->listSettingsType))
            loadData();
    }
    void trackScreenShown(const QString &screenClass) override { trackingService->trackScreenShown(screenClass); }

    std::shared_ptr<PackPickerState> state;
    std::shared_ptr<IPackPickerPresenter<Kind>> presenter;
    std::shared_ptr<typename Kind::Tracking> trackingService;
    std::shared_ptr<IListSettingsService> listSettingsService;
};
