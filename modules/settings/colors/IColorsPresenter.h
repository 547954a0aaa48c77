#pragma once

#include "ui/packs/ColorsSystem.h"

#include <QString>

#include <optional>

class IColorsPresenter {
public:
    virtual ~IColorsPresenter() = default;
    virtual void presentData(const std::optional<QString> &currentColor, const ColorsSystem::Packs &packs) = 0;
};
