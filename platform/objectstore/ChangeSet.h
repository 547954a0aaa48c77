#pragma once

#include "platform/objectstore/EntityDescription.h"
#include "platform/objectstore/ObjectID.h"
#include "platform/objectstore/Value.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace objectstore {

// What one committed transaction did, with the stored values of inserted rows and the written
// values of updated ones.
struct ChangeSet {
    struct Change {
        ObjectID id;
        // Every slot of an inserted row; of an updated row only the written slots hold their
        // value (a change read from another process's commit has every slot).
        std::vector<Value> values;
        std::uint64_t changedSlots = 0;  // the slots the transaction wrote
        bool hasAllSlots() const
        {
            if (!id.entity)
                return false;
            const int n = id.entity->slotCount();
            const std::uint64_t all = n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1;
            return (changedSlots & all) == all;
        }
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
