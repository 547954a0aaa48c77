/*
 * Translates one fetched-results change into row operations on a table, all with the fade
 * animation. A change that lacks an index its type needs is dropped without touching the table.
 */
#include "modules/common/taskrows/RowChanges.h"

#include "platform/kit/lists/TableView.h"

namespace RowChanges {

kit::IndexPath toKit(const objectstore::IndexPath &p)
{
    return kit::IndexPath::forRow(p.row, p.section);
}

void apply(kit::TableView &table, const Change &change, std::optional<int> section, bool reloadUpdates)
{
    const auto &[type, from, to] = change;
    using Type = objectstore::FetchedResultsChangeType;
    const auto fade = kit::TableView::RowAnimation::fade;
    // With a fixed section only the controller's row counts: section 0, row 3 with `section` 2
    // becomes row 3 of table section 2.
    const auto row = [&](const objectstore::IndexPath &p) {
        return section ? kit::IndexPath::forRow(p.row, *section) : toKit(p);
    };
    switch (type) {
    case Type::insert:
        if (to)
            table.insertRows({row(*to)}, fade);
        break;
    case Type::deletion:
        if (from)
            table.deleteRows({row(*from)}, fade);
        break;
    case Type::move:
        // A move needs both ends; deleting without inserting would leave the table one row short
        // of the controller.
        if (from && to) {
            table.deleteRows({row(*from)}, fade);
            table.insertRows({row(*to)}, fade);
        }
        break;
    case Type::update:
        if (from && reloadUpdates)
            table.reloadRows({row(*from)}, fade);
        break;
    }
}

}  // namespace RowChanges
