#include "modules/settings/colors/ColorsPresenter.h"

std::vector<IColorsViewController::ColorsGroup> ColorsPresenter::makeGroups(const std::optional<QString> &currentColor,
                                                                            const ColorsSystem::Packs &packs)
{
    std::vector<IColorsViewController::ColorsGroup> groups;
    for (const auto &pack : packs) {
        IColorsViewController::ColorsGroup title{IColorsViewController::Section::title, {}};
        title.items.emplace_back(ColorsViewModel(TitleSubtitleCellViewModel{pack->name(), QString(), QString()}));
        IColorsViewController::ColorsGroup swatches{IColorsViewController::Section::items, {}};
        for (const QString &color : pack->colors())
            swatches.items.emplace_back(ColorsViewModel(CircleCellViewModel{color, currentColor && *currentColor == color}));
        groups.push_back(std::move(title));
        groups.push_back(std::move(swatches));
    }
    return groups;
}

void ColorsPresenter::presentData(const std::optional<QString> &currentColor, const ColorsSystem::Packs &packs)
{
    if (auto v = view.lock())
        v->displayData(makeGroups(currentColor, packs), currentColor);
}
