/*
 * Stores the elements a concrete layout computed and answers which of them fall in a rectangle or
 * belong to an index path. setElements() must run first, as it builds the tables the queries rely
 * on; until then they find nothing. The rectangle query also needs the elements' bands never to
 * decrease.
 */
#include "platform/kit/lists/CollectionViewLayout.h"

#include "platform/kit/lists/CollectionView.h"

#include <algorithm>

namespace kit {

void CollectionViewLayout::setElements(std::vector<Element> elements, const QSizeF &contentSize)
{
    elements_ = std::move(elements);
    contentSize_ = contentSize;
    maxBottom_.resize(elements_.size());
    itemIndex_.clear();
    // Bottoms alone need not ascend, since items in a line differ in height; their running maximum
    // never falls, so it can be binary searched. Bottoms 60, 50, 90 give 60, 60, 90.
    double running = -1e300;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const auto &a = elements_[i].attributes;
        running = std::max(running, a.frame.bottom());
        maxBottom_[i] = running;
        if (a.category == CollectionViewLayoutAttributes::Category::cell) {
            if (int(itemIndex_.size()) <= a.indexPath.section)
                itemIndex_.resize(a.indexPath.section + 1);
            auto &rowsOfSection = itemIndex_[a.indexPath.section];
            if (int(rowsOfSection.size()) <= a.indexPath.row)
                rowsOfSection.resize(a.indexPath.row + 1);
            rowsOfSection[a.indexPath.row] = i;
        }
    }
}

double CollectionViewLayout::availableWidth() const
{
    if (!collectionView_)
        return 0;
    const EdgeInsets in = collectionView_->contentInset();
    return std::max(0.0, collectionView_->viewportSize().width() - in.left - in.right);
}

std::vector<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForElements(const QRectF &rect) const
{
    std::vector<CollectionViewLayoutAttributes> found;
    // Skips the leading elements that all end at or above the rectangle's top: with 60, 60, 90 and
    // top 60 the scan starts at index 2.
    auto first = std::upper_bound(maxBottom_.begin(), maxBottom_.end(), rect.top());
    for (std::size_t i = std::size_t(first - maxBottom_.begin()); i < elements_.size(); ++i) {
        const Element &e = elements_[i];
        // Tests the line's top, not the frame's: a short centred item may start below the
        // rectangle while a taller one after it still reaches in.
        if (e.band >= rect.bottom())
            break;
        // intersects() is false for an empty rectangle, so an element without width or height is
        // matched by its corner.
        if (e.attributes.frame.intersects(rect) || (e.attributes.frame.isEmpty() && rect.contains(e.attributes.frame.topLeft())))
            found.push_back(e.attributes);
    }
    return found;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForItem(const IndexPath &p) const
{
    if (p.section < 0 || p.section >= int(itemIndex_.size()) || p.row < 0 || p.row >= int(itemIndex_[p.section].size()))
        return std::nullopt;
    return elements_[itemIndex_[p.section][p.row]].attributes;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewLayout::layoutAttributesForSupplementaryView(const QString &kind,
                                                                                                      const IndexPath &p) const
{
    for (const Element &e : elements_) {
        if (e.attributes.category == CollectionViewLayoutAttributes::Category::supplementaryView && e.attributes.elementKind == kind
            && e.attributes.indexPath == p)
            return e.attributes;
    }
    return std::nullopt;
}

void CollectionViewLayout::invalidateLayout()
{
    if (collectionView_)
        collectionView_->layoutDidInvalidate();
}

}  // namespace kit
