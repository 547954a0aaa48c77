#pragma once

#include "StoredTask.h"

#include <QUuid>

#include <optional>
#include <vector>

class CoreDataService;

namespace moduletest {

// Reads tasks straight from the store, each on a fresh background context.
class TaskRecords {
public:
    static std::optional<StoredTask> read(CoreDataService &store, const QUuid &taskId);
    static std::vector<StoredTask> all(CoreDataService &store);
};

}  // namespace moduletest
