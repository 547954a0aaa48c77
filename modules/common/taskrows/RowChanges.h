#pragma once

#include "platform/kit/lists/IndexPath.h"
#include "platform/objectstore/FetchedResultsController.h"

#include <optional>

namespace kit { class TableView; }

// A fetched-results change carried to a table's rows: inserts, deletions and moves fade in and
// out; an update reloads its row unless the screen redraws the row itself.
namespace RowChanges {
kit::IndexPath toKit(const objectstore::IndexPath &p);
// One change as the controller reports it: the row it was at and the row it is at now.
struct Change {
    objectstore::FetchedResultsChangeType type;
    std::optional<objectstore::IndexPath> from{};
    std::optional<objectstore::IndexPath> to{};
};
// With `section`, the controller's rows are that one section of the table.
void apply(kit::TableView &table, const Change &change, std::optional<int> section = std::nullopt, bool reloadUpdates = true);
}  // namespace RowChanges
