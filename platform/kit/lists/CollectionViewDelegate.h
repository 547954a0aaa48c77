/*
 * Hooks through which a collection view's delegate permits, hears about and adjusts item
 * interaction, on top of the scroll view's own. The should hooks permit by default and the did and
 * will hooks do nothing, so a delegate overrides only what it needs.
 */
#pragma once

#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/views/ScrollViewDelegate.h"

namespace kit {

class CollectionView;
class CollectionViewCell;

// The flow and list layouts also try to cast this object to CollectionViewDelegateFlowLayout, so a
// delegate can supply item sizes by inheriting both.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual bool shouldHighlightItemAt(CollectionView &collectionView, const IndexPath &indexPath)
    {
        (void)collectionView;
        (void)indexPath;
        return true;
    }
    virtual bool shouldSelectItemAt(CollectionView &collectionView, const IndexPath &indexPath)
    {
        (void)collectionView;
        (void)indexPath;
        return true;
    }
    virtual void didSelectItemAt(CollectionView &collectionView, const IndexPath &indexPath)
    {
        (void)collectionView;
        (void)indexPath;
    }
    virtual void didDeselectItemAt(CollectionView &collectionView, const IndexPath &indexPath)
    {
        (void)collectionView;
        (void)indexPath;
    }
    virtual void willDisplayCell(CollectionView &collectionView, CollectionViewCell &cell, const IndexPath &indexPath)
    {
        (void)collectionView;
        (void)cell;
        (void)indexPath;
    }
    // Where a dragged item would land when the data source moves items itself.
    virtual IndexPath targetIndexPathForMoveOfItem(CollectionView &collectionView, const IndexPath &original,
                                                   const IndexPath &proposed)
    {
        (void)collectionView;
        (void)original;
        // Accepts the proposed place; an override may return another path.
        return proposed;
    }
};

}  // namespace kit
