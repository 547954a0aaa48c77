#pragma once

#include "modules/settings/newList/NewListViewControllerDelegate.h"
#include "shell/core/ModuleInput.h"

#include <memory>

// Opens "newList"; the input keeps the delegate alive.
struct NewListModuleInput final : ModuleInput {
    explicit NewListModuleInput(std::shared_ptr<NewListViewControllerDelegate> delegate = nullptr) : delegate(std::move(delegate)) {}

    std::shared_ptr<NewListViewControllerDelegate> delegate;
};
