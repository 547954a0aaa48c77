#pragma once

#include "platform/kit/views/EdgeInsets.h"
#include "platform/kit/lists/IndexPath.h"

#include <QSizeF>

#include <optional>

namespace kit {

class CollectionView;

// What a flow or list layout asks the collection view's delegate, when the delegate
// also is one of these; nothing means the layout's own value.
class CollectionViewDelegateFlowLayout {
public:
    virtual ~CollectionViewDelegateFlowLayout() = default;
    virtual std::optional<QSizeF> sizeForItemAt(CollectionView &cv, const IndexPath &indexPath)
    {
        (void)cv;
        (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> insetForSectionAt(CollectionView &cv, int section)
    {
        (void)cv;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> minimumLineSpacingForSectionAt(CollectionView &cv, int section)
    {
        (void)cv;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSectionAt(CollectionView &cv, int section)
    {
        (void)cv;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<QSizeF> referenceSizeForHeaderInSection(CollectionView &cv, int section)
    {
        (void)cv;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<QSizeF> referenceSizeForFooterInSection(CollectionView &cv, int section)
    {
        (void)cv;
        (void)section;
        return std::nullopt;
    }
};

}  // namespace kit
