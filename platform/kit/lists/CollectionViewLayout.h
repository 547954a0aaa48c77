#pragma once

#include "platform/kit/lists/CollectionViewLayoutAttributes.h"

#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace kit {

class CollectionView;

// Places a collection view's cells and supplementary views. prepare() computes every
// place from the data source (and the delegate); the view calls it after each change
// and when its width changes. Subclasses fill `elements()` in reading order.
class CollectionViewLayout {
public:
    virtual ~CollectionViewLayout() = default;

    CollectionView *collectionView() const { return collectionView_; }
    virtual void prepare() = 0;
    QSizeF collectionViewContentSize() const { return contentSize_; }

    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElements(const QRectF &rect) const;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath &indexPath) const;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(const QString &kind,
                                                                                       const IndexPath &indexPath) const;
    // Asks the collection view to lay out again.
    void invalidateLayout();

protected:
    // One element in reading order; `band` is the top of the line it belongs to.
    struct Element {
        CollectionViewLayoutAttributes attributes;
        double band = 0;
    };
    void setElements(std::vector<Element> elements, const QSizeF &contentSize);
    // The width items can use: the view's width minus its content insets.
    double availableWidth() const;

private:
    friend class CollectionView;
    CollectionView *collectionView_ = nullptr;
    std::vector<Element> elements_;
    std::vector<double> maxBottom_;                       // running maximum of bottoms, per element
    std::vector<std::vector<std::size_t>> itemIndex_;     // per section, per item: index into elements_
    QSizeF contentSize_;
};

}  // namespace kit
