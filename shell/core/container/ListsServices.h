#pragma once

#include "store/services/IListService.h"

#include <memory>

// The services of the lists area.
class ListsServices {
public:
    virtual ~ListsServices() = default;
    virtual std::shared_ptr<IListService> listService() = 0;
};
