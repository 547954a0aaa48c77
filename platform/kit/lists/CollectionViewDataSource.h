/*
 * Interface through which a collection view learns its section and item counts and obtains the
 * views to show. Only the item count and the cell must be supplied; the rest default to one
 * section, no supplementary views and no moving.
 */
#pragma once

#include "platform/kit/lists/IndexPath.h"

#include <QString>

namespace kit {

class CollectionView;
class CollectionViewCell;
class CollectionReusableView;

// Where a collection view gets its items and supplementary views.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView &collectionView) { (void)collectionView; return 1; }
    virtual int numberOfItemsInSection(CollectionView &collectionView, int section) = 0;
    virtual CollectionViewCell *cellForItemAt(CollectionView &collectionView, const IndexPath &indexPath) = 0;
    // Asked for every supplementary view the layout places; nullptr shows none.
    virtual CollectionReusableView *viewForSupplementaryElementOfKind(CollectionView &collectionView, const QString &kind,
                                                                      const IndexPath &indexPath)
    {
        (void)collectionView;
        (void)kind;
        (void)indexPath;
        return nullptr;
    }
    // Moving is opt-in: a source that answers true here also needs its own moveItemAt(), because
    // the default one leaves the data as it was.
    virtual bool canMoveItemAt(CollectionView &collectionView, const IndexPath &indexPath)
    {
        (void)collectionView;
        (void)indexPath;
        return false;
    }
    virtual void moveItemAt(CollectionView &collectionView, const IndexPath &from, const IndexPath &to)
    {
        (void)collectionView;
        (void)from;
        (void)to;
    }
};

}  // namespace kit
