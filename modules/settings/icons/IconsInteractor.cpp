#include "modules/settings/icons/IconsInteractor.h"

void IconsInteractor::loadData()
{
    const auto settings = listSettingsService->getCommonListSettings(state->listId, state->listSettingsType);
    presenter->presentData(settings ? std::optional<QString>(settings->icon) : std::nullopt,
                           settings ? std::optional<QString>(settings->color) : std::nullopt, IconsFeather::packs());
}

void IconsInteractor::selectIcon(const QString &icon)
{
    // Not saved (the store tells why): the stored icon is shown again.
    if (!listSettingsService->updateIcon(icon, state->listId, state->listSettingsType))
        loadData();
}
