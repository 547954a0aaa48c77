#pragma once

#include "StoredTask.h"
#include "TaskFields.h"

#include <QUuid>

#include <optional>
#include <vector>

class CoreDataService;

namespace moduletest {

// Writes and reads tasks straight through the store, each on a fresh background context.
class TaskRecords {
public:
    static QUuid insert(CoreDataService &store, const TaskFields &fields);
    static std::optional<StoredTask> read(CoreDataService &store, const QUuid &taskId);
    static std::vector<StoredTask> all(CoreDataService &store);
};

}  // namespace moduletest
