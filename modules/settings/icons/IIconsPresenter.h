#pragma once

#include "ui/packs/IconsFeather.h"

#include <QString>

#include <optional>

class IIconsPresenter {
public:
    virtual ~IIconsPresenter() = default;
    virtual void presentData(const std::optional<QString> &currentIcon, const std::optional<QString> &currentColor,
                             const IconsFeather::Packs &packs) = 0;
};
