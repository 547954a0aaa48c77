#pragma once

#include "modules/settings/colors/IColorsRouter.h"
#include "shell/core/ITransitionHandler.h"

#include <memory>

class ColorsRouter final : public IColorsRouter {
public:
    explicit ColorsRouter(std::shared_ptr<ITransitionHandler> transitionHandler) : transitionHandler(std::move(transitionHandler)) {}

    std::shared_ptr<ITransitionHandler> transitionHandler;
};
