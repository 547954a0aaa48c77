#pragma once

// A pack picker opens nothing; its router only stands for the module's shape.
class IPackPickerRouter {
public:
    virtual ~IPackPickerRouter() = default;
};
