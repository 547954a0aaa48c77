#include "modules/home/home/HomeGridLayout.h"

#include "ui/binding/CollectionViewBindings.h"
#include "ui/cells/home/AddListGridCell.h"
#include "ui/cells/home/HomeGridCell.h"

kit::EdgeInsets HomeGridLayout::sectionInset(int section) const
{
    return section == 0 ? kit::EdgeInsets{0, 0, 24, 0} : kit::EdgeInsets{};
}

kit::CollectionViewCell *HomeGridLayout::entryCell(kit::CollectionView &collectionView, const HomeCellViewModel &model,
                                                   const kit::IndexPath &indexPath) const
{
    return dequeueReusableCell(collectionView, HomeGridCellBinding(model), indexPath);
}

kit::CollectionViewCell *HomeGridLayout::addListCell(kit::CollectionView &collectionView, const AddListCellViewModel &model,
                                                     const kit::IndexPath &indexPath) const
{
    return dequeueReusableCell(collectionView, AddListGridCellBinding(model), indexPath);
}

QSizeF HomeGridLayout::itemSize(double width, const kit::IndexPath &indexPath, int listCount,
                                const std::function<double()> &) const
{
    const double w = width - 72;
    // The add-list tile is as wide as a list tile, so its caption fits: a tile of its own beside
    // the last list, or a low one on a row of its own.
    if (indexPath.section == 1 && indexPath.row == listCount)
        return listCount % 2 == 0 ? QSizeF(w * 0.5, w * 0.25) : QSizeF(w * 0.5, w * 0.5);
    return QSizeF(w * 0.5, w * 0.5);
}

std::optional<QPainterPath> HomeGridLayout::liftedShape(const QSizeF &size) const
{
    // A lifted tile keeps its rounded shape.
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), size), 10, 10);
    return path;
}
