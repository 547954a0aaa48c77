#pragma once

#include "platform/kit/DragItem.h"
#include "platform/kit/IndexPath.h"

#include <vector>

namespace kit {

class CollectionView;

// Items can be dragged only when this gives them drag items.
class CollectionViewDragDelegate {
public:
    virtual ~CollectionViewDragDelegate() = default;
    virtual std::vector<DragItem> itemsForBeginning(CollectionView &collectionView, DragSession &session, const IndexPath &indexPath) = 0;
};

}  // namespace kit
