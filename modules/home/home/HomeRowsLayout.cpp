/*
 * Supplies the row variant of home: both kinds of entry are dequeued through their bindings, and
 * itemSize() takes the whole width and whatever height the caller's function returns.
 * measureRowHeight() finds a height by filling a spare cell.
 */
#include "modules/home/home/HomeRowsLayout.h"

#include "platform/kit/views/NibRegistry.h"
#include "ui/binding/CollectionViewBindings.h"
#include "ui/cells/home/AddListRowCell.h"
#include "ui/cells/home/HomeRowCell.h"

#include <algorithm>
#include <cmath>
#include <memory>

double HomeRowsLayout::measureRowHeight(const HomeCellViewModel &model)
{
    // This cell is loaded only to be measured, outside any collection view, and is deleted on
    // return.
    std::unique_ptr<HomeRowCell> cell(kit::NibRegistry::shared().loadView<HomeRowCell>());
    HomeRowCellBinding(model).bind(*cell);
    const double measured = cell->contentView()->sizeHint().height();
    // A hint of 30 gives 44, 52 stays 52, and a height that is not a number gives 44.
    return std::isnan(measured) ? 44.0 : std::max(44.0, measured);
}

kit::CollectionViewCell *HomeRowsLayout::entryCell(kit::CollectionView &collectionView, const HomeCellViewModel &model,
                                                   const kit::IndexPath &indexPath) const
{
    return dequeueReusableCell(collectionView, HomeRowCellBinding(model), indexPath);
}

kit::CollectionViewCell *HomeRowsLayout::addListCell(kit::CollectionView &collectionView, const AddListCellViewModel &model,
                                                     const kit::IndexPath &indexPath) const
{
    return dequeueReusableCell(collectionView, AddListRowCellBinding(model), indexPath);
}

QSizeF HomeRowsLayout::itemSize(double width, const kit::IndexPath &, int, const std::function<double()> &rowHeight) const
{
    return QSizeF(width, rowHeight());
}
