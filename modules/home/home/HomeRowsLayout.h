#pragma once

#include "modules/home/home/HomeLayout.h"

// The entries as full-width rows, one under the other.
class HomeRowsLayout final : public HomeLayout {
public:
    // The height of a row showing `model`, as its cell measures it (44 at least).
    static double measureRowHeight(const HomeCellViewModel &model);

    HomeViewType type() const override { return HomeViewType::row; }
    kit::EdgeInsets contentInset() const override { return kit::EdgeInsets{6, 0, 24, 0}; }
    double spacing() const override { return 0; }
    kit::EdgeInsets sectionInset(int) const override { return kit::EdgeInsets{}; }
    kit::CollectionViewCell *entryCell(kit::CollectionView &collectionView, const HomeCellViewModel &model,
                                       const kit::IndexPath &indexPath) const override;
    kit::CollectionViewCell *addListCell(kit::CollectionView &collectionView, const AddListCellViewModel &model,
                                         const kit::IndexPath &indexPath) const override;
    QSizeF itemSize(double width, const kit::IndexPath &indexPath, int listCount,
                    const std::function<double()> &rowHeight) const override;
    std::optional<QPainterPath> liftedShape(const QSizeF &) const override { return std::nullopt; }
};
