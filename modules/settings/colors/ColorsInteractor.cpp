#include "modules/settings/colors/ColorsInteractor.h"

void ColorsInteractor::loadData()
{
    const auto settings = listSettingsService->getCommonListSettings(state->listId, state->listSettingsType);
    presenter->presentData(settings ? std::optional<QString>(settings->color) : std::nullopt, ColorsSystem::packs());
}

void ColorsInteractor::selectColor(const QString &color)
{
    // Not saved (the store tells why): the stored colour is shown again.
    if (!listSettingsService->updateColor(color, state->listId, state->listSettingsType))
        loadData();
}
