#include "store/services/CoreDataService.h"

void CoreDataService::closeStore()
{
    // Read once the container is built (the start builds it); a quit before that has nothing to close.
    if (!persistentContainer_)
        return;
    if (const auto store = persistentContainer_->persistentStore())
        store->close();
}
