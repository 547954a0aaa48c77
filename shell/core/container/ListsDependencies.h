#pragma once

#include "store/services/IUserService.h"

#include <memory>

class CoreDataService;

// What the lists area's services are built from.
class ListsDependencies {
public:
    virtual ~ListsDependencies() = default;
    virtual std::shared_ptr<CoreDataService> localStorage() = 0;
    virtual std::shared_ptr<IUserService> userService() = 0;
};
