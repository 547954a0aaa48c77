#pragma once

#include "platform/kit/lists/DragItem.h"
#include "platform/kit/lists/IndexPath.h"

#include <vector>

namespace kit {

class TableView;

// Rows can be dragged only when this gives them items; none keeps the row in place.
class TableViewDragDelegate {
public:
    virtual ~TableViewDragDelegate() = default;
    virtual std::vector<DragItem> itemsForBeginning(TableView &tableView, DragSession &session, const IndexPath &indexPath) = 0;
    virtual void dragSessionWillBegin(TableView &tableView, DragSession &session)
    {
        (void)tableView;
        (void)session;
    }
    virtual void dragSessionDidEnd(TableView &tableView, DragSession &session)
    {
        (void)tableView;
        (void)session;
    }
};

}  // namespace kit
