#pragma once

#include "platform/kit/lists/DragItem.h"
#include "platform/kit/lists/DragPreviewParameters.h"
#include "platform/kit/lists/IndexPath.h"

#include <optional>
#include <vector>

namespace kit {

class CollectionView;

// Items can be dragged only when this gives them drag items.
class CollectionViewDragDelegate {
public:
    virtual ~CollectionViewDragDelegate() = default;
    virtual std::vector<DragItem> itemsForBeginning(CollectionView &collectionView, DragSession &session, const IndexPath &indexPath) = 0;
    // How the lifted item looks; nothing gives the default look (the whole item).
    virtual std::optional<DragPreviewParameters> dragPreviewParametersForItemAt(CollectionView &collectionView,
                                                                               const IndexPath &indexPath)
    {
        (void)collectionView;
        (void)indexPath;
        return std::nullopt;
    }
};

}  // namespace kit
