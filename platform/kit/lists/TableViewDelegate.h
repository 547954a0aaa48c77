#pragma once

#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/views/ScrollViewDelegate.h"
#include "platform/kit/lists/SwipeActionsConfiguration.h"

#include <optional>

namespace kit {

class TableView;
class TableViewCell;
class View;

// What a table view asks and tells about its rows. A height of automaticDimension (the
// default answer) means: the table's fixed height if it has one, else the cell's own.
class TableViewDelegate : public ScrollViewDelegate {
public:
    static constexpr double automaticDimension = -1;

    virtual double heightForRowAt(TableView &tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
        return automaticDimension;
    }
    virtual double estimatedHeightForRowAt(TableView &tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
        return automaticDimension;
    }
    // Views are usually dequeued header-footer views; nullptr: none.
    virtual View *viewForHeaderInSection(TableView &tableView, int section)
    {
        (void)tableView;
        (void)section;
        return nullptr;
    }
    virtual double heightForHeaderInSection(TableView &tableView, int section)
    {
        (void)tableView;
        (void)section;
        return automaticDimension;
    }
    virtual View *viewForFooterInSection(TableView &tableView, int section)
    {
        (void)tableView;
        (void)section;
        return nullptr;
    }
    virtual double heightForFooterInSection(TableView &tableView, int section)
    {
        (void)tableView;
        (void)section;
        return automaticDimension;
    }

    virtual void willDisplayCell(TableView &tableView, TableViewCell &cell, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)cell;
        (void)indexPath;
    }
    virtual bool shouldHighlightRowAt(TableView &tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
        return true;
    }
    // The row to select instead, or nothing to select none.
    virtual std::optional<IndexPath> willSelectRowAt(TableView &tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        return indexPath;
    }
    virtual void didSelectRowAt(TableView &tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
    }
    virtual void didDeselectRowAt(TableView &tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
    }
    // Return or Enter on the selected row.
    virtual void performPrimaryActionForRowAt(TableView &tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
    }

    virtual SwipeActionsConfigurationPtr leadingSwipeActionsConfigurationForRowAt(TableView &tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
        return nullptr;
    }
    virtual SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAt(TableView &tableView, const IndexPath &indexPath)
    {
        (void)tableView;
        (void)indexPath;
        return nullptr;
    }

    // Where a dragged row would land; the table proposes, the delegate may redirect.
    virtual IndexPath targetIndexPathForMoveFromRowAt(TableView &tableView, const IndexPath &source,
                                                      const IndexPath &proposedDestination)
    {
        (void)tableView;
        (void)source;
        return proposedDestination;
    }
};

}  // namespace kit
