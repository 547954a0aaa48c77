#pragma once

// The colour screen opens nothing; its router only stands for the module's shape.
class IColorsRouter {
public:
    virtual ~IColorsRouter() = default;
};
