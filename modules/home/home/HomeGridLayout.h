/*
 * Supplies the grid's cells, insets, spacing and tile sizes, and keeps no state of its own.
 */
#pragma once

#include "modules/home/home/HomeLayout.h"

// The entries as square tiles in two columns, Today and Inbox above the lists.
class HomeGridLayout final : public HomeLayout {
public:
    HomeViewType type() const override { return HomeViewType::grid; }
    // The side insets and spacing() are tied to itemSize(), which takes 72 off the width: 24 at
    // each side and 24 between the columns. A width of 372 leaves 300, so a tile is 150 wide.
    // Change them together.
    kit::EdgeInsets contentInset() const override { return kit::EdgeInsets{6, 24, 24, 24}; }
    double spacing() const override { return 24; }
    kit::EdgeInsets sectionInset(int section) const override;
    kit::CollectionViewCell *entryCell(kit::CollectionView &collectionView, const HomeCellViewModel &model,
                                       const kit::IndexPath &indexPath) const override;
    kit::CollectionViewCell *addListCell(kit::CollectionView &collectionView, const AddListCellViewModel &model,
                                         const kit::IndexPath &indexPath) const override;
    QSizeF itemSize(double width, const kit::IndexPath &indexPath, int listCount,
                    const std::function<double()> &rowHeight) const override;
    std::optional<QPainterPath> liftedShape(const QSizeF &size) const override;
};
