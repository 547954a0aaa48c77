#pragma once

#include "platform/objectstore/Predicate.h"
#include "platform/objectstore/SortDescriptor.h"

#include <QString>

#include <optional>
#include <vector>

namespace objectstore {

struct FetchRequest {
    QString entityName;
    std::optional<Predicate> predicate;
    std::vector<SortDescriptor> sortDescriptors;
    int fetchLimit = 0;   // 0 = no limit
    int fetchOffset = 0;
    // Unsaved inserts, edits and deletions of the fetching context count (as in its own view).
    bool includesPendingChanges = true;

    FetchRequest() = default;
    explicit FetchRequest(QString entity) : entityName(std::move(entity)) {}
};

}  // namespace objectstore
