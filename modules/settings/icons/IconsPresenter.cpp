#include "modules/settings/icons/IconsPresenter.h"

#include "platform/foundation/Strings.h"

std::vector<IIconsViewController::IconsGroup> IconsPresenter::makeGroups(const std::optional<QString> &currentIcon,
                                                                          const std::optional<QString> &currentColor,
                                                                          const IconsFeather::Packs &packs)
{
    std::vector<IIconsViewController::IconsGroup> groups;
    for (const auto &pack : packs) {
        IIconsViewController::IconsGroup title{IIconsViewController::Section::title, {}};
        title.items.emplace_back(IconsViewModel(TitleSubtitleCellViewModel{foundation::localized(pack->name()), QString(), QString()}));
        IIconsViewController::IconsGroup icons{IIconsViewController::Section::items, {}};
        for (const QString &icon : pack->icons())
            icons.items.emplace_back(IconsViewModel(IconCellViewModel{icon, currentIcon && *currentIcon == icon, currentColor}));
        groups.push_back(std::move(title));
        groups.push_back(std::move(icons));
    }
    return groups;
}

void IconsPresenter::presentData(const std::optional<QString> &currentIcon, const std::optional<QString> &currentColor,
                                 const IconsFeather::Packs &packs)
{
    if (auto v = view.lock())
        v->displayData(makeGroups(currentIcon, currentColor, packs), currentIcon);
}
