#pragma once


#include <memory>

class CoreDataService;

// What the settings area's services are built from.
class SettingsDependencies {
public:
    virtual ~SettingsDependencies() = default;
    virtual std::shared_ptr<CoreDataService> localStorage() = 0;
};
