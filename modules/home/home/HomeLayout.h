#pragma once

#include "store/model/HomeCellViewModel.h"
#include "store/model/HomeViewType.h"
#include "ui/cells/home/AddListCellViewModel.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/EdgeInsets.h"

#include <QPainterPath>
#include <QSizeF>

#include <functional>
#include <optional>

// One of the two ways the home column shows its entries: as rows, or as a grid of tiles in two
// columns. The screen asks the one the user chose for everything that differs between them.
class HomeLayout {
public:
    virtual ~HomeLayout() = default;

    // The layout of `type`; the rows when none is chosen yet.
    static const HomeLayout &of(std::optional<HomeViewType> type);

    virtual HomeViewType type() const = 0;
    virtual kit::EdgeInsets contentInset() const = 0;
    // Between rows and between columns.
    virtual double spacing() const = 0;
    virtual kit::EdgeInsets sectionInset(int section) const = 0;
    virtual kit::CollectionViewCell *entryCell(kit::CollectionView &collectionView, const HomeCellViewModel &model,
                                               const kit::IndexPath &indexPath) const = 0;
    virtual kit::CollectionViewCell *addListCell(kit::CollectionView &collectionView, const AddListCellViewModel &model,
                                                 const kit::IndexPath &indexPath) const = 0;
    // The size of the entry at `indexPath` in a column `width` wide, with `listCount` lists (the
    // add-list entry follows them); `rowHeight` measures a row when the layout needs it.
    virtual QSizeF itemSize(double width, const kit::IndexPath &indexPath, int listCount,
                            const std::function<double()> &rowHeight) const = 0;
    // The shape a lifted entry keeps while it is dragged; nothing: its whole frame.
    virtual std::optional<QPainterPath> liftedShape(const QSizeF &size) const = 0;
};
