#pragma once

#include "modules/settings/colors/IColorsPresenter.h"
#include "modules/settings/colors/IColorsViewController.h"

#include <memory>

// Per pack a title section and a section of its five swatches, the current colour checked.
class ColorsPresenter final : public IColorsPresenter {
public:
    explicit ColorsPresenter(std::weak_ptr<IColorsViewController> view) : view(std::move(view)) {}

    void presentData(const std::optional<QString> &currentColor, const ColorsSystem::Packs &packs) override;
    static std::vector<IColorsViewController::ColorsGroup> makeGroups(const std::optional<QString> &currentColor,
                                                                      const ColorsSystem::Packs &packs);

    std::weak_ptr<IColorsViewController> view;
};
