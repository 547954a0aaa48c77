#pragma once

#include "shell/core/Transition.h"

#include <memory>

// A screen that can take new input while it stays on screen (through a tab selection).
class ModuleUpdatable {
public:
    virtual ~ModuleUpdatable() = default;
    virtual void update(const std::shared_ptr<ModuleUpdateInput> &input) = 0;
};
