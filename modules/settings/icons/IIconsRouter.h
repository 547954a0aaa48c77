#pragma once

// The icon screen opens nothing; its router only stands for the module's shape.
class IIconsRouter {
public:
    virtual ~IIconsRouter() = default;
};
