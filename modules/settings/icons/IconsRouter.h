#pragma once

#include "modules/settings/icons/IIconsRouter.h"
#include "shell/core/ITransitionHandler.h"

#include <memory>

class IconsRouter final : public IIconsRouter {
public:
    explicit IconsRouter(std::shared_ptr<ITransitionHandler> transitionHandler) : transitionHandler(std::move(transitionHandler)) {}

    std::shared_ptr<ITransitionHandler> transitionHandler;
};
