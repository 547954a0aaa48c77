/*
 * Keeps the shared transition handler alive for as long as the picker holds this router; it starts
 * no transition itself.
 */
#pragma once

#include "modules/settings/packPicker/IPackPickerRouter.h"
#include "shell/core/ITransitionHandler.h"

#include <memory>

class PackPickerRouter final : public IPackPickerRouter {
public:
    explicit PackPickerRouter(std::shared_ptr<ITransitionHandler> transitionHandler)
        : transitionHandler(std::move(transitionHandler))
    {}

    std::shared_ptr<ITransitionHandler> transitionHandler;
};
