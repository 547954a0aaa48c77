#pragma once

#include "platform/objectstore/ObjectID.h"
#include "platform/objectstore/Value.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace objectstore {

// What one committed transaction did, with the full stored values of inserted and updated rows.
struct ChangeSet {
    struct Change {
        ObjectID id;
        std::vector<Value> values;      // every slot, as committed
        std::uint64_t changedSlots = 0; // the slots the transaction wrote
    };
    std::vector<Change> inserted;
    std::vector<Change> updated;
    std::vector<ObjectID> deleted;
    // Unsaved keys of the saving context and the keys they were given (saving context only).
    std::vector<std::pair<ObjectID, ObjectID>> remapped;
    bool fromOtherProcess = false;

    bool isEmpty() const { return inserted.empty() && updated.empty() && deleted.empty(); }
};

}  // namespace objectstore
