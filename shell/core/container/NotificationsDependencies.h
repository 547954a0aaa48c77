#pragma once


#include <memory>

class CoreDataService;

// What the notifications area's services are built from.
class NotificationsDependencies {
public:
    virtual ~NotificationsDependencies() = default;
    virtual std::shared_ptr<CoreDataService> localStorage() = 0;
};
