#pragma once

#include "platform/kit/lists/DragItem.h"
#include "platform/kit/lists/IndexPath.h"

#include <functional>
#include <optional>
#include <vector>

namespace kit {

class CollectionView;

struct CollectionViewDropProposal {
    enum class Operation { cancel = 0, forbidden = 1, copy = 2, move = 3 };
    enum class Intent { unspecified = 0, insertAtDestinationIndexPath = 1, insertIntoDestinationIndexPath = 2 };
    Operation operation = Operation::cancel;
    Intent intent = Intent::unspecified;
};

// What a drop hands to performDrop: where it lands and what it carries.
struct CollectionViewDropCoordinator {
    struct Item {
        DragItem dragItem;
        std::optional<IndexPath> sourceIndexPath;  // set for a drag from the same view
    };
    std::optional<IndexPath> destinationIndexPath;
    CollectionViewDropProposal proposal;
    std::vector<Item> items;
    DragSession session;

    // Lands a dragged item on the item now at `indexPath`: it moves from where it was let go to
    // that item's place. Call it once the item is there (after the batch that puts it there).
    void drop(const DragItem &dragItem, const IndexPath &indexPath) const
    {
        if (dropHandler)
            dropHandler(dragItem, indexPath);
    }
    std::function<void(const DragItem &, const IndexPath &)> dropHandler;  // set by the collection view
};

// With a drop delegate the collection view leaves drops to it (the data source's move is
// not used): the delegate answers a proposal while the drag moves and performs the drop.
class CollectionViewDropDelegate {
public:
    virtual ~CollectionViewDropDelegate() = default;
    virtual bool canHandle(CollectionView &collectionView, const DragSession &session)
    {
        (void)collectionView;
        return session.hasText();
    }
    virtual CollectionViewDropProposal dropSessionDidUpdate(CollectionView &collectionView, const DragSession &session,
                                                            const std::optional<IndexPath> &destination) = 0;
    virtual void performDrop(CollectionView &collectionView, const CollectionViewDropCoordinator &coordinator) = 0;
};

}  // namespace kit
