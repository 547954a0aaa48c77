#pragma once

#include <memory>

class DI;

// Has the keyed container its services live in.
class DIContainable {
public:
    virtual ~DIContainable() = default;
    virtual std::shared_ptr<DI> diContainer() const = 0;
};
