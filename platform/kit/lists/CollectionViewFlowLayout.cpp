/*
 * Flows items left to right and wraps them into lines, section by section, with one running y that
 * ends as the content height. For each section the delegate is asked first for insets, spacings
 * and sizes, and the layout's own fields fill in what it leaves open. Elements gather in a local
 * list that setElements() takes over at the end. Counts come from the collection view, so it must
 * have them before prepare() runs.
 */
#include "platform/kit/lists/CollectionViewFlowLayout.h"

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/CollectionViewDelegateFlowLayout.h"

#include <algorithm>

namespace kit {

void CollectionViewFlowLayout::prepare()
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
        const double lineSpacing = (flow ? flow->minimumLineSpacingForSectionAt(*cv, s) : std::nullopt).value_or(minimumLineSpacing);
        const double itemSpacing =
            (flow ? flow->minimumInteritemSpacingForSectionAt(*cv, s) : std::nullopt).value_or(minimumInteritemSpacing);
        const QSizeF header = (flow ? flow->referenceSizeForHeaderInSection(*cv, s) : std::nullopt).value_or(headerReferenceSize);
        const QSizeF footer = (flow ? flow->referenceSizeForFooterInSection(*cv, s) : std::nullopt).value_or(footerReferenceSize);
        if (header.height() > 0) {
            elements.push_back({{CollectionViewLayoutAttributes::Category::supplementaryView, CollectionView::elementKindSectionHeader,
                                 IndexPath{s, 0}, QRectF(0, y, width, header.height())},
                                y});
            y += header.height();
        }
        y += inset.top;
        const double lineWidth = std::max(0.0, width - inset.left - inset.right);
        const int count = cv->numberOfItemsInSection(s);
        double columnWidth = 0;
        // The gaps between columns come off the line first: a 320-wide line with 3 columns and
        // spacing 10 gives (320 - 20) / 3 = 100.
        if (numberOfColumns > 0)
            columnWidth = std::max(0.0, (lineWidth - itemSpacing * (numberOfColumns - 1)) / numberOfColumns);
        std::size_t lineStart = elements.size();
        double x = 0;
        double lineHeight = 0;
        int inLine = 0;
        // The line's height is known only after its last item, so frames are pushed with a
        // provisional top and centred here: a 40-high item in a 60-high line moves down by 10.
        auto closeLine = [&] {
            for (std::size_t i = lineStart; i < elements.size(); ++i) {
                QRectF &f = elements[i].attributes.frame;
                f.moveTop(y + (lineHeight - f.height()) / 2);
                elements[i].band = y;
            }
            y += lineHeight;
        };
        for (int i = 0; i < count; ++i) {
            QSizeF size = (flow ? flow->sizeForItemAt(*cv, {s, i}) : std::nullopt).value_or(itemSize);
            if (numberOfColumns > 0)
                size.setWidth(columnWidth);
            // Without fixed columns, an item wider than the line still gets placed, alone, because
            // a line with nothing in it is not full. The 0.001 absorbs rounding: in a 170-wide
            // line with 50-wide items and spacing 10, the third ends at exactly 170 and stays.
            const bool full = numberOfColumns > 0 ? inLine == numberOfColumns : (inLine > 0 && x + itemSpacing + size.width() > lineWidth + 0.001);
            if (full) {
                closeLine();
                y += lineSpacing;
                lineStart = elements.size();
                x = 0;
                lineHeight = 0;
                inLine = 0;
            }
            if (inLine > 0)
                x += itemSpacing;
            elements.push_back({{CollectionViewLayoutAttributes::Category::cell, QString(), IndexPath{s, i},
                                 QRectF(inset.left + x, y, size.width(), size.height())},
                                y});
            x += size.width();
            lineHeight = std::max(lineHeight, size.height());
            ++inLine;
        }
        // An empty section has no line to close, so only its insets, header and footer add height.
        if (inLine > 0)
            closeLine();
        y += inset.bottom;
        if (footer.height() > 0) {
            elements.push_back({{CollectionViewLayoutAttributes::Category::supplementaryView, CollectionView::elementKindSectionFooter,
                                 IndexPath{s, 0}, QRectF(0, y, width, footer.height())},
                                y});
            y += footer.height();
        }
    }
    setElements(std::move(elements), QSizeF(width, y));
}

}  // namespace kit
