#pragma once

// What a module is opened with. Each module has its own input type; its assembly checks it.
class ModuleInput {
public:
    virtual ~ModuleInput() = default;
};
