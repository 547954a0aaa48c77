/*
 * Lays out a section header or footer as one content view that fills its bounds, and works out the
 * height it needs at a given width.
 */
#include "platform/kit/lists/TableViewHeaderFooterView.h"

#include <QLayout>

namespace kit {

TableViewHeaderFooterView::TableViewHeaderFooterView(QWidget *parent)
    : View(parent), contentView_(new View)
{
    addSubview(contentView_);
}

double TableViewHeaderFooterView::fittingHeight(double width)
{
    const int w = qMax(0, int(width));
    for (QWidget *candidate : {static_cast<QWidget *>(contentView_), static_cast<QWidget *>(this)}) {
        if (QLayout *l = candidate->layout())
            return l->hasHeightForWidth() ? l->totalHeightForWidth(w) : l->totalSizeHint().height();
    }
    // Reached when neither view has a layout. A negative intrinsic height means none is stated, so
    // 28 stands in; a height of 0 is kept.
    if (hasHeightForWidth())
        return heightForWidth(w);
    const QSizeF intrinsic = intrinsicContentSize();
    return intrinsic.height() >= 0 ? intrinsic.height() : 28;
}

void TableViewHeaderFooterView::layoutSubviews()
{
    contentView_->setFrame(bounds());
    View::layoutSubviews();
}

}  // namespace kit
