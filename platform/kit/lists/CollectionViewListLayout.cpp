/*
 * Stacks sections from top to bottom with one item per row, each as wide as the available width
 * less the section's insets. prepare() walks the sections with one running y, appending header,
 * items and footer in the order setElements() expects; the final y is the content height. The
 * delegate's answers win over the layout's fields, and of the sizes it returns only the height
 * counts.
 */
#include "platform/kit/lists/CollectionViewListLayout.h"

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewDelegateFlowLayout.h"

#include <algorithm>

namespace kit {

void CollectionViewListLayout::prepare()
{
    CollectionView *cv = collectionView();
    if (!cv)
        return;
    auto *flow = dynamic_cast<CollectionViewDelegateFlowLayout *>(cv->delegate().get());
    const double width = availableWidth();
    std::vector<Element> elements;
    double y = 0;
    for (int s = 0; s < cv->numberOfSections(); ++s) {
        const EdgeInsets inset = (flow ? flow->insetForSectionAt(*cv, s) : std::nullopt).value_or(sectionInset);
        const double header = (flow ? flow->referenceSizeForHeaderInSection(*cv, s) : std::nullopt).value_or(QSizeF(0, headerHeight)).height();
        const double footer = (flow ? flow->referenceSizeForFooterInSection(*cv, s) : std::nullopt).value_or(QSizeF(0, footerHeight)).height();
        const double gap = (flow ? flow->minimumLineSpacingForSectionAt(*cv, s) : std::nullopt).value_or(spacing);
        if (header > 0) {
            elements.push_back({{CollectionViewLayoutAttributes::Category::supplementaryView, CollectionView::elementKindSectionHeader,
                                 IndexPath{s, 0}, QRectF(0, y, width, header)},
                                y});
            y += header;
        }
        y += inset.top;
        const int count = cv->numberOfItemsInSection(s);
        for (int i = 0; i < count; ++i) {
            const double h = (flow ? flow->sizeForItemAt(*cv, {s, i}) : std::nullopt).value_or(QSizeF(0, itemHeight)).height();
            // The gap goes between items, not before the first or after the last: three 44-high
            // items with a gap of 2, starting at y 0, sit at 0, 46 and 92 and end at 136.
            if (i > 0)
                y += gap;
            // Each row is a line of its own, so its band is simply its top.
            elements.push_back({{CollectionViewLayoutAttributes::Category::cell, QString(), IndexPath{s, i},
                                 QRectF(inset.left, y, std::max(0.0, width - inset.left - inset.right), h)},
                                y});
            y += h;
        }
        y += inset.bottom;
        if (footer > 0) {
            elements.push_back({{CollectionViewLayoutAttributes::Category::supplementaryView, CollectionView::elementKindSectionFooter,
                                 IndexPath{s, 0}, QRectF(0, y, width, footer)},
                                y});
            y += footer;
        }
    }
    setElements(std::move(elements), QSizeF(width, y));
}

}  // namespace kit
