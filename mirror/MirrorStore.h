#pragma once

#include "mirror/ListRecord.h"
#include "mirror/TaskRecord.h"

#include <QUuid>

#include <memory>
#include <vector>

class CoreDataService;

// The mirror's way into the task store: snapshots read on a background context, and what
// arrived from the server written through background contexts, so the view context merges it
// like any other save and the screens refresh themselves. Reminders follow the new values.
class MirrorStore {
public:
    struct Snapshot {
        std::vector<ListRecord> lists;
        std::vector<TaskRecord> tasks;
        // Tasks without a name: an editor's task not yet saved, or one another client wrote so.
        std::vector<TaskRecord> unnamed;
    };
    struct Changes {
        std::vector<ListRecord> upsertLists;
        std::vector<TaskRecord> upsertTasks;
        std::vector<QUuid> removeTasks;
        std::vector<QUuid> removeLists;
        bool isEmpty() const
        {
            return upsertLists.empty() && upsertTasks.empty() && removeTasks.empty() && removeLists.empty();
        }
    };

    explicit MirrorStore(std::shared_ptr<CoreDataService> store);

    Snapshot snapshot() const;
    // False when the save failed; nothing of it is then in the store.
    bool apply(const Changes &changes);

private:
    std::shared_ptr<CoreDataService> store_;
};
