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
    auto *cell = dequeueReusableCell(collectionView, AddListGridCellBinding(model), indexPath);
    // The tile shows only a plus: a screen reader hears the caption the row layout shows.
    if (cell)
        cell->setAccessibleName(model.title.value_or(QString()));
    return cell;
}

QSizeF HomeGridLayout::itemSize(double width, const kit::IndexPath &indexPath, int listCount,
                                const std::function<double()> &) const
{
    const double w = width - 72;
    // The add-list tile: a low one on a row of its own, or a narrow one beside the last list.
    if (indexPath.section == 1 && indexPath.row == listCount)
        return listCount % 2 == 0 ? QSizeF(w * 0.5, w * 0.25) : QSizeF(w * 0.25, w * 0.5);
    return QSizeF(w * 0.5, w * 0.5);
}

std::optional<QPainterPath> HomeGridLayout::liftedShape(const QSizeF &size) const
{
    // A lifted tile keeps its rounded shape.
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), size), 10, 10);
    return path;
}
