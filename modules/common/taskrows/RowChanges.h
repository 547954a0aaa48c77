#pragma once

#include "platform/kit/lists/IndexPath.h"
#include "platform/objectstore/FetchedResultsController.h"

#include <optional>

namespace kit { class TableView; }

// A fetched-results change carried to a table's rows: inserts, deletions and moves fade in and
// out; an update reloads its row unless the screen redraws the row itself.
namespace RowChanges {
kit::IndexPath toKit(const objectstore::IndexPath &p);
// With `section`, the controller's rows are that one section of the table.
void apply(kit::TableView &table, objectstore::FetchedResultsChangeType type,
           const std::optional<objectstore::IndexPath> &from, const std::optional<objectstore::IndexPath> &to,
           std::optional<int> section = std::nullopt, bool reloadUpdates = true);
}  // namespace RowChanges
