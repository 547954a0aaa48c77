#pragma once

#include "modules/settings/icons/IIconsPresenter.h"
#include "modules/settings/icons/IIconsViewController.h"

#include <memory>

// Per pack a title section and a section of its five icons, the current one in the list colour.
class IconsPresenter final : public IIconsPresenter {
public:
    explicit IconsPresenter(std::weak_ptr<IIconsViewController> view) : view(std::move(view)) {}

    void presentData(const std::optional<QString> &currentIcon, const std::optional<QString> &currentColor,
                     const IconsFeather::Packs &packs) override;
    static std::vector<IIconsViewController::IconsGroup> makeGroups(const std::optional<QString> &currentIcon, const std::optional<QString> &currentColor,
                                                                    const IconsFeather::Packs &packs);

    std::weak_ptr<IIconsViewController> view;
};
